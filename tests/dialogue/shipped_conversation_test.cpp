// The shipped world, end to end: a tap on a character opens the dialogue window, the taps that
// follow run the conversation, and the friendship it earns is in the saved record.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "dialogue/dialogue.h"
#include "dialogue/dialogue_manager.h"
#include "dialogue/dialogue_window.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/world_fixture.h"

namespace {

class ShippedConversationTest : public testsupport::GameWorldTest {
protected:
    // The shipped world with the tutorial behind it, running `activity`.
    void StartAt(int activity) {
        ASSERT_TRUE(StartShippedWorld());
        Frames(60);
        ASSERT_TRUE(SaveManager::save && GameManager::instance);
        SaveManager::save->tutorialProgress = 5;
        GameManager::instance->SetActivity(activity, false, false);
        Frames(240);
        ASSERT_EQ(SaveManager::save->_currentActivity, activity);
    }
    Dialogue* Find(const std::string& name) {
        for (Dialogue* d : world->FindObjectsOfType<Dialogue>())
            if (d->charName.EN == name && d->gameObject()->activeInHierarchy() && d->GetComponent<engine::SpriteRenderer>())
                return d;
        return nullptr;
    }
    engine::Vector2 ScreenOf(Dialogue& d) {
        const auto b = d.GetComponent<engine::SpriteRenderer>()->bounds();
        return testsupport::GameWorldTest::ScreenOf({b.center().x, b.center().y, 0});
    }
    // Taps the window until the conversation is over.
    int TapThrough(int most = 40) {
        int taps = 0;
        while (DialogueManager::instance->IsOpen() && taps < most) {
            Frames(30);
            Tap({225, 200});
            ++taps;
        }
        return taps;
    }
};

TEST_F(ShippedConversationTest, ATapOnRuziOpensTheWindowAndTheFriendshipIsSaved) {
    StartAt(44);  // tea on Ruzi's porch
    Dialogue* ruzi = Find("Ruzi");
    ASSERT_NE(ruzi, nullptr) << "Ruzi is drawn at her porch, and can be talked to";
    auto* c = GameManager::instance->GetCharacter("Ruzi");
    ASSERT_NE(c, nullptr);
    const int before = c->friendShiplevel;
    Tap(ScreenOf(*ruzi));
    ASSERT_NE(DialogueManager::instance, nullptr);
    EXPECT_TRUE(DialogueManager::instance->IsOpen());
    const int taps = TapThrough();
    EXPECT_GT(taps, 0);
    EXPECT_FALSE(DialogueManager::instance->IsOpen());
    EXPECT_GT(c->friendShiplevel, before);
    EXPECT_FALSE(c->_lastTalk);
    Frames(90);  // the delayed save
    bool saved = false;
    for (const auto& e : *SaveManager::save->charSave) saved = saved || (e.name == "Ruzi" && e.friendshipLevel == c->friendShiplevel);
    EXPECT_TRUE(saved);
}

}  // namespace
