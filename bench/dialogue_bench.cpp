// Line selection for a character with 60 conversations (the shipped ones of the cast, bands,
// pools, windows and conditions mixed), and one frame of the interface while the dialogue window
// reveals a line.
#include "bench/bench_main.h"
#include "core/game_manager.h"
#include "core/game_run.h"
#include "dialogue/dialogue.h"
#include "dialogue/dialogue_files.h"
#include "dialogue/dialogue_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "persistence/save_manager.h"

namespace {

void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::LogSink::Get().SetEcho(false);
    engine::Resources::SetRoot(PILCO_SOURCE_CONTENT);
    RegisterGameTypes();
}

// A world with the game manager (Ruzi's record), the shipped dialogue window and one Ruzi whose
// conversations are the first 60 of Ruzi's and Moca's.
struct TalkWorld {
    engine::World world;
    Dialogue* ruzi = nullptr;
    DialogueManager* manager = nullptr;
    GameManager::Characters* record = nullptr;

    TalkWorld() {
        Setup();
        SaveManager::save = std::make_unique<GameManagerTypes::Save>();
        auto* o = world.CreateObject("GameManager");
        auto* gm = o->AddComponent<GameManager>();
        GameManager::instance = gm;
        gm->characters.resize(1);
        gm->characters[0].name = "Ruzi";
        world.InstantiateTemplate("UI/DialogueWindow");
        engine::Object* who = world.InstantiateTemplate("Characters/Ruzi");
        ruzi = who->GetComponent<Dialogue>();
        std::string error;
        auto moca = DialogueFiles::LoadOne(std::filesystem::path(PILCO_SOURCE_CONTENT) / "data/dialogue_Moca.json", &error);
        for (const auto& c : moca->conversations) ruzi->conversations.push_back(c);
        ruzi->conversations.resize(60);
        world.Step(1.0f / 60);
        manager = DialogueManager::instance;
        record = &gm->characters[0];
    }
    ~TalkWorld() {
        GameManager::instance = nullptr;
        SaveManager::save.reset();
    }
};

void LineSelection60(benchmark::State& state) {
    TalkWorld w;
    w.record->friendShiplevel = 40;
    for (auto _ : state) {
        w.record->_lastTalk = true;
        benchmark::DoNotOptimize(w.manager->GetViableLine(*w.ruzi));
    }
    state.counters["conversations"] = static_cast<double>(w.ruzi->conversations.size());
}
BENCHMARK(LineSelection60);

// The interface's frame while a long line appears: the window's update, the reveal and the
// conversation's routine.
void RevealFrame(benchmark::State& state) {
    TalkWorld w;
    DialogueTypes::Conversation long_;
    DialogueTypes::DialogueLine line;
    line.text.EN = std::string(400, 'a');
    long_.introText = {line};
    w.ruzi->conversations = {long_};
    w.manager->InitiateConvo(*w.ruzi, 0);
    int frames = 0;
    for (auto _ : state) {
        w.world.Step(1.0f / 60);
        if (++frames % 600 == 0) {
            state.PauseTiming();
            w.manager->InitiateConvo(*w.ruzi, 0);
            state.ResumeTiming();
        }
    }
    state.counters["open"] = w.manager->IsOpen() ? 1 : 0;
}
BENCHMARK(RevealFrame);

const int targets = (pilco_bench::SetTarget("LineSelection60", "line selection, 60 conversations", 20e3, "20 us"),
                     pilco_bench::SetTarget("RevealFrame", "interface frame revealing a line", pilco_bench::kFrameNs * 0.005,
                                            "0.5 % of a 60 fps frame"),
                     0);

}  // namespace

PILCO_BENCH_MAIN()
