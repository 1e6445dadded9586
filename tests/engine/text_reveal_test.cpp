// The text reveal: characters start one after another, the last one takes its time to appear,
// a hurried reveal keeps what it has shown, and characters are counted, not bytes.
#include <gtest/gtest.h>

#include "engine/ui/text_reveal.h"

namespace {

TEST(TextRevealTest, CharactersAppearOneAfterAnotherAndTheLastOneTakesItsTime) {
    engine::TextReveal t;
    t.duration = 0.2f;
    t.delay = 0.05f;
    t.Play("Hello");
    struct Step { float dt; int visible; bool playing; };
    // Character k starts at k * 0.05 s; the fifth starts at 0.2 s and has fully appeared at 0.4 s.
    const Step steps[] = {{0.0f, 1, true}, {0.06f, 2, true}, {0.05f, 3, true}, {0.1f, 5, true}, {0.15f, 5, true}, {0.06f, 5, false}};
    for (const auto& s : steps) {
        t.Advance(s.dt);
        EXPECT_EQ(t.VisibleCharacters(), s.visible) << s.dt;
        EXPECT_EQ(t.IsPlaying(), s.playing) << s.dt;
    }
}

TEST(TextRevealTest, HurryingShortensWhatRemainsAndCompleteShowsAll) {
    engine::TextReveal t;
    t.Play("A longer line of text");
    t.Advance(0.1f);
    const int before = t.VisibleCharacters();
    t.SetSpeed(0.1f, 0.01f);
    EXPECT_EQ(t.VisibleCharacters(), before) << "nothing shown is taken back";
    t.Advance(0.2f);
    EXPECT_EQ(t.VisibleCharacters(), t.CharacterCount());
    EXPECT_TRUE(t.IsPlaying()) << "the last character still appearing";
    t.Advance(0.1f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play("again");
    t.Complete();
    EXPECT_EQ(t.VisibleCharacters(), 5);
    EXPECT_FALSE(t.IsPlaying());
}

TEST(TextRevealTest, CountsCharactersNotBytes) {
    struct Case { const char* text; int count; };
    const Case cases[] = {{"", 0}, {"carrot", 6}, {"ニンジン", 4}, {"Grüße", 5}, {"กระต่าย", 7}};
    for (const auto& c : cases) {
        engine::TextReveal t;
        t.Play(c.text);
        EXPECT_EQ(t.CharacterCount(), c.count) << c.text;
        t.Advance(10);
        EXPECT_EQ(t.VisibleCharacters(), c.count) << c.text;
        EXPECT_FALSE(t.IsPlaying()) << c.text;
    }
}

}  // namespace
