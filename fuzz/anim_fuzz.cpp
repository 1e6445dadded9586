// Animator controllers and their clips, read and played as the game plays them. The input is a
// controller and two clips (NUL between them) under a scratch content root:
//   part 0 anims/f.controller.json   part 1 anims/a.json   part 2 anims/b.json
// The first clip is also read on its own and sampled at times taken from the input.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/io/json_nesting.h"
#include "engine/io/resources.h"
#include "engine/render/sprite_renderer.h"
#include "fuzz/fuzz_support.h"

namespace {
const char* const kFiles[] = {"anims/f.controller.json", "anims/a.json", "anims/b.json"};

void SampleAlone(std::string_view text, engine::Object& root) {
    if (!engine::JsonNestingWithin(text)) return;
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return;
    try {
        const auto clip = engine::AnimationClip::FromJson(j, "anims/a.json");
        for (float t : {0.0f, 0.25f * clip.length, clip.length, 2.5f * clip.length, -1.0f}) clip.Sample(root, t);
    } catch (const std::exception&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::ContentFromInput(data, size, kFiles);
    engine::AnimationClip::ClearCache();
    engine::LogSink::Get().Clear();

    engine::World world;
    engine::Object* pilco = world.CreateObject("Pilco");
    for (const char* name : {"Ears", "Glow", "Tail"}) world.CreateObject(name, pilco)->AddComponent<engine::SpriteRenderer>();
    pilco->AddComponent<engine::SpriteRenderer>();
    if (parts.size() > 1) SampleAlone(parts[1], *pilco);

    pilco->SetActive(false);
    auto* animator = pilco->AddComponent<engine::Animator>();
    animator->controller = kFiles[0];
    pilco->SetActive(true);
    // Every parameter the controller names is pulled once, between a few frames.
    const auto names = animator->parameters;
    for (int frame = 0; frame < 12; ++frame) {
        if (!names.empty()) {
            const auto& p = names[static_cast<std::size_t>(frame) % names.size()];
            animator->SetTrigger(p.name);
            animator->SetBool(p.name, frame % 2 == 0);
            animator->SetInteger(p.name, frame - 3);
        }
        world.Step(frame % 3 == 0 ? 0.5f : 0.02f);
    }
    fuzz::Forget();
    return 0;
}
