// Props that play a sound when tapped: a short one rings out even when the tap takes the prop
// away; a looping one is switched off and on by taps.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/world_props.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "tests/support/world_fixture.h"

namespace {

namespace fs = std::filesystem;

// Plays a generated clip through props built from small JSON worlds and checks which audio source
// is left playing. Setup writes the clip to a temporary folder named after the process id, points
// the clip library at it and opens the mixer by hand. A test then taps the prop through OnTap,
// runs a frame and asks Sounding for a source that plays that clip.
class PropSoundTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        folder = fs::temp_directory_path() / ("pilco-prop-sound-" + std::to_string(::getpid()));
        // The buffer holds two samples for each of the kClipRate frames written.
        std::vector<std::int16_t> data(engine::kClipRate * 2, 100);  // one second
        ASSERT_TRUE(engine::WriteWav(folder / "chime.wav", data.data(), engine::kClipRate, engine::kClipRate, nullptr));
        engine::ClipLibrary::Get().SetFolders({folder});
        engine::Mixer::Get().OpenManual(48000);
    }
    void TearDown() override {
        // The world goes first, while the mixer is still open; the folder goes last, once the
        // library no longer points to it.
        GameWorldTest::TearDown();
        engine::Mixer::Get().Close();
        engine::ClipLibrary::Get().SetFolders({});
        fs::remove_all(folder);
    }
    engine::AudioSource* Sounding() {
        // The search covers the whole world, so a source is found wherever it hangs, even when the
        // prop itself is switched off.
        for (auto* s : world->FindObjectsOfType<engine::AudioSource>())
            if (s->isPlaying() && s->clipTitle() == "chime") return s;
        return nullptr;
    }
    fs::path folder;
};

TEST_F(PropSoundTest, AShortSoundOutlivesThePropItTakes) {
    Load(R"({ "name": "Prop", "objects": [ { "name": "Muffins", "components": [
        { "type": "InteractItem", "onTap": [
            { "type": "InteractItem", "method": "PlayOnce", "arg": "chime" },
            { "method": "SetActive", "arg": false } ] } ] } ] })");
    auto* prop = world->FindObjectOfType<InteractItem>();
    ASSERT_NE(prop, nullptr);
    prop->OnTap();
    Frames(1);
    EXPECT_FALSE(prop->gameObject()->activeSelf()) << "the tap took the prop";
    EXPECT_NE(Sounding(), nullptr) << "and its sound goes on";
}

TEST_F(PropSoundTest, ALoopingSoundIsToggledByTaps) {
    Load(R"({ "name": "Prop", "objects": [ { "name": "Radio", "components": [
        { "type": "InteractItem", "willLoop": true, "onTap": [
            { "type": "InteractItem", "method": "PlayOnInteract", "arg": "chime" } ] } ] } ] })");
    auto* prop = world->FindObjectOfType<InteractItem>();
    ASSERT_NE(prop, nullptr);
    for (bool on : {true, false, true}) {
        prop->OnTap();
        // Only one frame passes between taps, so the cooldown is cleared by hand to let the next
        // tap count.
        prop->cooldownTimer = 0;
        Frames(1);
        EXPECT_EQ(Sounding() != nullptr, on);
    }
    EXPECT_EQ(Sounding()->gameObject()->parent(), prop->gameObject()) << "it lives under the prop";
}

}  // namespace
