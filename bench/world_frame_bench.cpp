// One world frame over a few hundred scene objects: the cost the engine adds to every frame the
// game draws.
#include <benchmark/benchmark.h>

#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 90 * engine::Time::Get().deltaTime; }
};

// A component with no per-frame step at all: most of a scene's components.
struct Idle : engine::Component {
    int value = 0;
};

struct Waiter : engine::Component {
    engine::Routine Loop() {
        for (;;) co_await engine::NextFrame();
    }
};

void BM_WorldStep(benchmark::State& state) {
    engine::World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::Object* o = world.CreateObject("Prop");
        o->AddComponent<Idle>();
        o->AddComponent<Idle>();
        if (i % 2 == 0) o->AddComponent<Spinner>();
        if (i % 10 == 0) {
            auto* w = o->AddComponent<Waiter>();
            w->StartRoutine(w->Loop());
        }
    }
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WorldStep)->Arg(100)->Arg(500)->Arg(2000);

void BM_ToggleSubtree(benchmark::State& state) {
    engine::World world;
    engine::Object* root = world.CreateObject("Room");
    for (int i = 0; i < 50; ++i) world.CreateObject("Lamp", root)->AddComponent<Spinner>();
    for (auto _ : state) {
        root->SetActive(false);
        root->SetActive(true);
    }
}
BENCHMARK(BM_ToggleSubtree);

}  // namespace

BENCHMARK_MAIN();
