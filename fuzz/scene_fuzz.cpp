// Scene files, templates and included tables, read as the game reads them: the input is up to
// five files (NUL between them) under a scratch content root, and the scene is built with every
// game type registered, references resolved, and then thrown away unactivated.
//   part 0 scenes/Fuzz.scene.json   part 1 templates/t/a.json   part 2 templates/t/b.json
//   part 3 data/a.json              part 4 data/b.json
#include <cstddef>
#include <cstdint>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "fuzz/fuzz_support.h"

namespace {
const char* const kFiles[] = {"scenes/Fuzz.scene.json", "templates/t/a.json", "templates/t/b.json", "data/a.json",
                              "data/b.json"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ContentFromInput(data, size, kFiles);
    engine::LogSink::Get().Clear();
    {
        engine::World world;
        auto op = world.scenes().LoadSceneAsync("Fuzz", engine::LoadSceneMode::Additive);
        op->allowSceneActivation = false;
        for (int frame = 0; frame < 64 && !op->isDone && op->progress < 0.9f; ++frame) world.Step(0.02f);
    }
    fuzz::Forget();
    return 0;
}
