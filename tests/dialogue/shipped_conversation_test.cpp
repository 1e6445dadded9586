// The shipped world, end to end: a tap on a character opens the dialogue window, the taps that
// follow run the conversation, and the friendship it earns is in the saved record.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/world_props.h"
#include "dialogue/dialogue.h"
#include "dialogue/dialogue_manager.h"
#include "dialogue/dialogue_window.h"
#include "localisation/localisation_helper.h"
#include "ui/options_page.h"
#include "ui/ui_controller.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "scenes/camera_manager.h"
#include "tests/support/world_fixture.h"

namespace {

// Each test starts a world with StartAt or StartShippedWorld, lets frames pass, then drives the
// conversation through DialogueManager or by touch. The sheriff test allows 60 * 60 frames as a
// minute, so the counts below read at sixty frames a second: Frames(30) is half a second.
class ShippedConversationTest : public testsupport::GameWorldTest {
protected:
    // The shipped world with the tutorial behind it, running `activity`.
    void StartAt(int activity) {
        auto game = VillageGame(activity);
        // Seen the help and claimed today's prize: no page opens over the world.
        game.helpViewed = true;
        // The start time is kept twice, as a date and as a 32-bit day number, so both are set to
        // the same moment.
        game._GameStartTime = Now();
        game.gameStartOA = Now().ToOADateFloat();
        ASSERT_TRUE(StartShippedWorldOn(game));
        Frames(240);
        ASSERT_TRUE(SaveManager::save && GameManager::instance);
        // Start-up must leave the activity as it was asked for, because the characters the tests
        // look up depend on it.
        ASSERT_EQ(SaveManager::save->_currentActivity, activity);
        ASSERT_FALSE(Services().pages().UIActive());
    }
    // Returns the first active Dialogue with this English name, or null. The sprite is required as
    // well, because ScreenOf reads its bounds without checking for one, and a Dialogue can sit on
    // an object that is not drawn.
    Dialogue* Find(const std::string& name) {
        for (Dialogue* d : world->FindObjectsOfType<Dialogue>())
            if (d->charName.EN == name && d->gameObject()->activeInHierarchy() && d->GetComponent<engine::SpriteRenderer>())
                return d;
        return nullptr;
    }
    engine::Vector2 ScreenOf(Dialogue& d) {
        const auto b = d.GetComponent<engine::SpriteRenderer>()->bounds();
        // The base class is named because this overload hides its ScreenOf, which takes a world
        // position.
        return testsupport::GameWorldTest::ScreenOf({b.center().x, b.center().y, 0});
    }
    // Taps the window until the conversation is over.
    int TapThrough(int most = 40) {
        int taps = 0;
        // The cap turns a conversation that never closes into a failed IsOpen check in the caller
        // instead of an endless loop. If nothing is open the result is 0, which is why callers
        // expect more than 0.
        while (DialogueManager::instance->IsOpen() && taps < most) {
            Frames(30);
            // A question is answered "yes" on its button; anything else is a tap on the window.
            auto* window = world->FindObjectOfType<DialogueWindow>(true);
            // The flag alone is not enough: until the yes button is showing there is nothing to
            // aim at, and the tap goes to the window instead.
            if (DialogueManager::instance->optionsAvailable && window && window->yesButton->activeSelf()) {
                // The tap lands in the middle of the button: a rect at x 100 that is 80 wide is
                // tapped at x 140.
                const auto r = window->yesButton->GetComponent<engine::RectTransform>()->screenRect();
                Tap({r.x + r.w / 2, r.y + r.h / 2});
            } else {
                Tap({225, 200});
            }
            ++taps;
        }
        return taps;
    }
};

// Runs one conversation by touch alone, then compares three things: the friendship before it, the
// live character's level after it, and the entry in the save.
TEST_F(ShippedConversationTest, ATapOnRuziOpensTheWindowAndTheFriendshipIsSaved) {
    StartAt(44);  // tea on Ruzi's porch
    Dialogue* ruzi = Find("Ruzi");
    ASSERT_NE(ruzi, nullptr) << "Ruzi is drawn at her porch, and can be talked to";
    auto* c = GameManager::instance->GetCharacter("Ruzi");
    ASSERT_NE(c, nullptr);
    // Copied now, because c points at the live character whose level the conversation raises.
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
    // The entry must match the level after the talk, not just the name, so an entry still holding
    // the old level does not count.
    for (const auto& e : *SaveManager::save->charSave) saved = saved || (e.name == "Ruzi" && e.friendshipLevel == c->friendShiplevel);
    EXPECT_TRUE(saved);
}

// Nothing is tapped to start this conversation: the sheriff's own patrol opens it. The test
// follows the camera from the catch to its release.
TEST_F(ShippedConversationTest, TheSheriffCatchesPilcoAtTheGasStationWithTheCameraOnHimUntilHeHasSpoken) {
    StartAt(172);  // sneaking to the gas station with Pakku
    auto* sheriff = world->FindObjectOfType<Sheriff>();
    ASSERT_NE(sheriff, nullptr) << "the sheriff walks his beat while Pilco sneaks about";
    ASSERT_NE(CameraManager::instance, nullptr);
    int frames = 0;
    while (!DialogueManager::instance->IsOpen() && frames++ < 60 * 60) Frames(1);
    ASSERT_TRUE(DialogueManager::instance->IsOpen()) << "he reaches the end of his beat within a minute";
    EXPECT_TRUE(sheriff->caught);
    EXPECT_TRUE(sheriff->notif && sheriff->notif->activeSelf()) << "the alarm over his head";
    ASSERT_TRUE(DialogueManager::instance->currentDialogue);
    EXPECT_EQ(DialogueManager::instance->currentDialogue->charName.EN, "Sheriff Inu");
    EXPECT_TRUE(engine::LogSink::Get().Contains("Getting line at index 0"));
    // The camera's mode and focus are read two frames after the catch, not on the same frame.
    Frames(2);
    EXPECT_EQ(CameraManager::instance->camMode, CameraManager::CamMode::FocusX);
    EXPECT_NEAR(CameraManager::instance->focusedX, sheriff->transform().position().x, 0.01f) << "the camera turns on him";
    EXPECT_GT(TapThrough(), 0);
    EXPECT_FALSE(DialogueManager::instance->IsOpen());
    EXPECT_EQ(CameraManager::instance->camMode, CameraManager::CamMode::Free) << "and is the player's again once he has spoken";
    // Two more seconds in the same world, in which the patrol must not open a second conversation.
    Frames(120);
    EXPECT_FALSE(DialogueManager::instance->IsOpen()) << "one catch a patrol";
}

// Starts the conversation through the manager instead of a tap, so the juice question can be
// picked and the reveal timed from its first frame.
TEST_F(ShippedConversationTest, TheWindowRevealsTheLineShowsWhoIsTalkingAndTakesTheAnswerByTouch) {
    StartAt(63);  // browsing Dodu's shop
    Dialogue* dodu = Find("Dodu");
    ASSERT_NE(dodu, nullptr);
    // Found before the conversation starts. The argument lets the search include inactive objects,
    // and a closed window is one, as the last check shows.
    auto* window = world->FindObjectOfType<DialogueWindow>(true);
    ASSERT_NE(window, nullptr);
    // His juice question: a line, then yes and no.
    const auto& all = dodu->conversations;
    int juice = -1;
    // Found by its opening words, so the test does not depend on where the question stands in the
    // list. Each conversation needs at least one intro line here, and -1 is left if none matches.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].introText[0].text.EN.starts_with("Have you tried our carrot juice")) juice = static_cast<int>(i);
    ASSERT_GE(juice, 0);
    DialogueManager::instance->InitiateConvo(*dodu, juice);
    Frames(6);
    ASSERT_TRUE(window->gameObject()->activeInHierarchy());
    EXPECT_EQ(window->nameText->text, "Dodu");
    EXPECT_EQ(window->portrait->sprite.path, "art/characters/portraits/dodu.svg");
    EXPECT_TRUE(window->heart->gameObject()->activeSelf());
    // Six frames are a tenth of a second, so at a twentieth of a second a character about two are
    // out: more than none, fewer than all.
    const int early = window->line->VisibleCharacters();
    EXPECT_GT(early, 0);
    EXPECT_LT(early, window->line->CharacterCount()) << "the line appears a character at a time";
    // Five seconds is enough for about a hundred characters at that pace. The buttons are checked
    // only once the line is complete.
    Frames(300);
    EXPECT_EQ(window->line->VisibleCharacters(), window->line->CharacterCount());
    ASSERT_TRUE(window->yesButton->activeSelf());
    ASSERT_TRUE(window->noButton->activeSelf());
    const int before = GameManager::instance->GetCharacter("Dodu")->friendShiplevel;
    const auto r = window->yesButton->GetComponent<engine::RectTransform>()->screenRect();
    Tap({r.x + r.w / 2, r.y + r.h / 2});
    Frames(6);
    EXPECT_FALSE(window->yesButton->activeSelf());
    // The yes is worth exactly 3, and it counts as soon as it is given, before the rest of the
    // conversation is tapped through.
    EXPECT_EQ(GameManager::instance->GetCharacter("Dodu")->friendShiplevel, before + 3);
    TapThrough();
    EXPECT_FALSE(DialogueManager::instance->IsOpen());
    Frames(30);
    EXPECT_FALSE(window->gameObject()->activeSelf()) << "closed, it fades away and switches off";
}

// Runs the same question twice in one world: first answered by keys to the end, then abandoned
// with the back key, so the second run's effect on friendship can be told from the first's.
TEST_F(ShippedConversationTest, KeysAnswerAndTheBackKeyClosesWithNoConsequences) {
    StartAt(63);
    Dialogue* dodu = Find("Dodu");
    ASSERT_NE(dodu, nullptr);
    int juice = -1;
    for (std::size_t i = 0; i < dodu->conversations.size(); ++i)
        if (dodu->conversations[i].introText[0].text.EN.starts_with("Have you tried our carrot juice")) juice = static_cast<int>(i);
    ASSERT_GE(juice, 0);
    auto* c = GameManager::instance->GetCharacter("Dodu");
    const int before = c->friendShiplevel;
    DialogueManager& m = *DialogueManager::instance;

    // Space hurries the line out, the left arrow says yes, Enter goes on to the end.
    m.InitiateConvo(*dodu, juice);
    Frames(3);
    engine::Input::TextEntered(" ");
    Frames(90);  // hurried: a hundredth of a second a character instead of a twentieth
    // At the unhurried pace the 93 frames so far would show about 31 characters, just the opening
    // words searched for above, so the question being ready depends on the space key.
    ASSERT_TRUE(m.optionsAvailable);
    engine::Input::KeyDown(engine::Key::Left);
    Frames(3);
    EXPECT_FALSE(m.optionsAvailable);
    EXPECT_EQ(c->friendShiplevel, before + 3);
    // Each round waits a second before Enter, and ten rounds bound the loop if the conversation
    // never ends.
    for (int i = 0; i < 10 && m.IsOpen(); ++i) {
        Frames(60);
        engine::Input::KeyDown(engine::Key::Enter);
        Frames(2);
    }
    EXPECT_FALSE(m.IsOpen());

    // The back key closes the window as it closes any page: nothing is answered, nothing earned.
    Frames(30);
    m.InitiateConvo(*dodu, juice);
    Frames(10);
    ASSERT_TRUE(m.IsOpen());
    engine::Input::BackKey();
    Frames(120);
    EXPECT_FALSE(m.IsOpen());
    // Checked apart from IsOpen: the window being closed does not by itself show that the
    // conversation behind it has stopped.
    EXPECT_FALSE(m.Running());
    // Still the 3 from the first run, so the abandoned one added nothing.
    EXPECT_EQ(c->friendShiplevel, before + 3);
}

// Uses StartShippedWorld, not StartAt, because the tutorial must still be ahead.
TEST_F(ShippedConversationTest, TheFirstMorningGoesFromRuzisGreetingToHerHouseAndTheTownGuide) {
    ASSERT_TRUE(StartShippedWorld());
    Frames(60);
    GameManager& gm = *GameManager::instance;
    ASSERT_EQ(SaveManager::save->_currentActivity, 37) << "a new game meets Ruzi";
    ASSERT_TRUE(gm.Ruzi);
    auto* greeting = gm.Ruzi->GetComponent<Dialogue>();
    ASSERT_NE(greeting, nullptr);
    // Taps on characters wait for the end of the tutorial.
    Dialogue* figure = Find("Ruzi");
    ASSERT_NE(figure, nullptr);
    Tap(ScreenOf(*figure));
    EXPECT_FALSE(DialogueManager::instance->IsOpen());

    // Started directly, since the tap above is ignored at this stage.
    DialogueManager::instance->InitiateConvo(*greeting, 0);
    // Four seconds a round let a line finish before it is answered or passed. Questions get a yes,
    // which is what moves the activity from 37 to 32.
    for (int i = 0; i < 20 && DialogueManager::instance->IsOpen(); ++i) {
        Frames(240);
        if (DialogueManager::instance->optionsAvailable) DialogueManager::instance->RespondedYes();
        else DialogueManager::instance->DisplayNextSentence();
    }
    Frames(240);
    ASSERT_EQ(SaveManager::save->_currentActivity, 32) << "her yes takes Pilco round to her house";
    // The list is indexed by activity number, so entry 32 holds the content of the activity just
    // reached.
    engine::Object* content = gm.activities[32]._activities.get();
    ASSERT_NE(content, nullptr);
    auto* house = content->GetComponentInChildren<Dialogue>();
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->charName.EN, "Ruzi");
    EXPECT_TRUE(house->conversations[0].introText[0].text.EN.starts_with("Welcome to my little house"));
    EXPECT_TRUE(house->conversations[1].introText[0].text.EN.starts_with("Look at all those carrots"));
    ASSERT_TRUE(gm.doduTutorialDialogue);
    EXPECT_EQ(gm.doduTutorialDialogue->charName.EN, "Dodu");
    EXPECT_EQ(gm.doduTutorialDialogue->conversations.size(), 4u);
}

// Chosen in Japanese, the window's name plate draws its name in that language's font, as the line does.
TEST_F(ShippedConversationTest, TheNamePlateTakesTheFontOfTheDisplayLanguage) {
    StartAt(63);  // browsing Dodu's shop
    Dialogue* dodu = Find("Dodu");
    ASSERT_NE(dodu, nullptr);
    OptionsUIPage* options = UIController::instance->settingsPage.get();
    ASSERT_NE(options, nullptr);
    // The language is switched before the conversation opens, so the window fills its plate with
    // Japanese already chosen.
    options->SetLanguage(static_cast<int>(LocalisationHelperTypes::Language::JPN));
    DialogueManager::instance->InitiateConvo(*dodu, 0);
    Frames(6);
    auto* window = world->FindObjectOfType<DialogueWindow>(true);
    ASSERT_TRUE(window && window->gameObject()->activeInHierarchy());
    const auto& font = LocalisationHelper::instance->GetFontSwitch().defaultFont;
    EXPECT_EQ(window->nameText->text, dodu->charName.JPN);
    // One font file can hold several faces, so the file and the face index must both match.
    EXPECT_EQ(window->nameText->font, font.file);
    EXPECT_EQ(window->nameText->faceIndex, font.faceIndex);
    // English goes back on, the language in which the reveal test expects the plate to read.
    options->SetLanguage(static_cast<int>(LocalisationHelperTypes::Language::EN));
}

}  // namespace
