/*
 * Checks that a language chosen on the options page reaches text already on screen, in a game
 * running on the shipped content. The fixture starts a returning game, switches language through
 * the page and gathers the texts of active boxes, which the tests then compare with the content
 * tables. The language settings and those tables outlive a single test and are edited in place.
 * TearDown therefore puts the language back to English and restores the interface texts if a copy
 * of them was taken. Start has to run first, because the other helpers look into the running
 * world.
 */
#include <set>

#include <gtest/gtest.h>

#include "collections/diary_page.h"
#include "core/game_manager.h"
#include "core/game_services.h"
#include "dialogue/dialogue.h"
#include "dialogue/dialogue_manager.h"
#include "dialogue/dialogue_window.h"
#include "engine/ui/text_reveal.h"
#include "items/item_scroll.h"
#include "items/pilco_item_data.h"
#include "localisation/interface_texts.h"
#include "localisation/localisation_helper.h"
#include "localisation/localisation_settings.h"
#include "localisation/text_families.h"
#include "tests/support/world_fixture.h"
#include "ui/ui_text.h"
#include "ui/options_page.h"
#include "ui/ui_controller.h"

const InterfaceTexts* LoadedInterfaceTexts();

namespace {

using Language = LocalisationHelper::Language;

class LanguageSwitchTest : public testsupport::GameWorldTest {
protected:
    void TearDown() override {
        // The languages the shipped content does not hold yet, given for a test, go again.
        if (interfaceCopy) *const_cast<InterfaceTexts*>(LoadedInterfaceTexts()) = *interfaceCopy;
        // Two separate statics hold the language, and both go back before the base teardown; with
        // one left behind, the next test in the process would begin half in another language.
        StringT::language = StringT::Language::EN;
        LocalisationHelper::language = Language::EN;
        GameWorldTest::TearDown();
    }
    // Dodu's shop, the tutorial behind; the diary holds pages 0 to 9.
    void Start() {
        auto game = ReturningGame(63);
        ASSERT_TRUE(StartShippedWorldOn(game));
        Frames(240);
        ASSERT_TRUE(UIController::instance && DiaryPage::Find());
        // Assigning an empty list first drops the pages the returning game came with, so what the
        // tests read is what the loop saves, page 9 included.
        SaveManager::save->diarySaves = std::vector<DiaryTypes::DiarySave>{};
        for (int n = 0; n < 10; ++n) DiaryPage::Find()->SaveDiary(n);
        Frames(2);
    }
    // One entry per active box; a multiset keeps repeated texts, though the tests only ask whether
    // a text is there at all.
    std::multiset<std::string> Shown() {
        std::multiset<std::string> out;
        for (engine::TextBox* t : world->FindObjectsOfType<engine::TextBox>(false))
            if (t->gameObject()->activeInHierarchy()) out.insert(t->text);
        return out;
    }
    // Goes through the page's own SetLanguage instead of writing the static, so that whatever the
    // page does on a change is tested too. The page receives the enum's number, and the last check
    // fails if it takes that number for another language.
    void Choose(Language l) {
        OptionsUIPage* options = UIController::instance->settingsPage.get();
        ASSERT_NE(options, nullptr);
        options->SetLanguage(static_cast<int>(l));
        ASSERT_EQ(LocalisationHelper::language, l);
    }
    // Matches on the English name whatever language is current, and passes over inactive
    // characters. Null means nobody fits, so callers check before use.
    Dialogue* Find(const std::string& name) {
        for (Dialogue* d : world->FindObjectsOfType<Dialogue>())
            if (d->charName.EN == name && d->gameObject()->activeInHierarchy()) return d;
        return nullptr;
    }
    // Empty unless a test edits the interface texts; such a test must fill it before its first
    // edit, as TearDown writes it back whole.
    std::optional<InterfaceTexts> interfaceCopy;
};

// Item names, the diary, a conversation, the menu: one choice on the options page and every
// text on screen is in the new language in the same frame, with no scene loaded again.
TEST_F(LanguageSwitchTest, TheOptionsPageSwitchesEveryVisibleTextAtOnce) {
    Start();
    // German versions for texts the shipped content has in English only so far.
    PilcoItem* item = PilcoItemData::Instance()->At(100);
    ASSERT_NE(item, nullptr);
    // emplace replaces the saved list, so the bag holds this one item, stored under its English
    // name.
    SaveManager::save->inventoryItems.emplace().emplace_back(item->name.EN, 1);
    // The grids are filled while the game is in English and the German name is not yet set, so
    // finding that name later shows that the switch rewrote the slots.
    Services().inventoryScreens().RefreshGrids();
    item->name.GER = "Die Angelrute der Prüfung";
    DiaryPage& diary = *DiaryPage::Find();
    diary.diaryEntries.At(9)->name.GER = "Ein Nachbar am Zaun";
    Dialogue* dodu = Find("Dodu");
    ASSERT_NE(dodu, nullptr);
    dodu->conversations[0].introText[0].text.GER = "Willkommen in Dodus Laden!";
    engine::Scene* scene = GameManager::instance->gameObject()->scene();

    GameManager::instance->OpenPage("Inventory");
    Run(0.6);
    diary.Open();
    Run(0.6);
    // Taken with both pages opened, to prove the English texts were there; without it, "Items"
    // missing after the switch would prove nothing.
    const auto before = Shown();
    EXPECT_TRUE(before.count(diary.diaryEntries.At(9)->name.EN));
    EXPECT_TRUE(before.count("Items"));

    Choose(Language::GER);
    // One frame is all the texts get: a refresh that came later would fail the checks below.
    Frames(1);
    const auto after = Shown();
    EXPECT_TRUE(after.count("Gegenstände")) << "the menu";
    EXPECT_FALSE(after.count("Items"));
    EXPECT_TRUE(after.count("Ein Nachbar am Zaun")) << "the open diary, in the same frame";
    bool named = false;
    // Slots are read directly here, not through Shown. One match is enough, as the flag stays true
    // once set.
    for (ItemScroll* grid : world->FindObjectsOfType<ItemScroll>(true))
        for (auto& slot : grid->inventorySlots)
            named = named || (slot.itemName && slot.itemName->text == item->name.GER);
    EXPECT_TRUE(named) << "the bag's item names";
    EXPECT_EQ(GameManager::instance->gameObject()->scene(), scene) << "no scene was loaded again";

    diary.Close();
    Run(0.6);
    // Begun only after the switch, so this covers text fetched in the new language, where the
    // checks above cover text that was already showing.
    DialogueManager::instance->InitiateConvo(*dodu, 0);
    Frames(400);
    auto* window = world->FindObjectOfType<DialogueWindow>(true);
    ASSERT_TRUE(window && window->gameObject()->activeInHierarchy());
    EXPECT_EQ(window->line->text, "Willkommen in Dodus Laden!");
    EXPECT_EQ(window->nameText->text, dodu->charName.GER.empty() ? "Dodu" : dodu->charName.GER);
}

// A bag item's name under its neutral picture is drawn in the font of the language it is in:
// Korean names came out as empty boxes in the Latin font.
TEST_F(LanguageSwitchTest, TheBagWritesItemNamesInTheirLanguagesFont) {
    Start();
    PilcoItem* item = PilcoItemData::Instance()->At(100);
    ASSERT_NE(item, nullptr);
    SaveManager::save->inventoryItems.emplace().emplace_back(item->name.EN, 1);
    Choose(Language::KOR);
    // Refreshed after the choice, the reverse of the test above: the slots are filled with Korean
    // already current.
    Services().inventoryScreens().RefreshGrids();
    GameManager::instance->OpenPage("Inventory");
    Run(0.6);
    const auto& font = LocalisationHelper::instance->GetFontSwitch().defaultFont;
    int named = 0;
    for (ItemScroll* grid : world->FindObjectsOfType<ItemScroll>(true))
        for (auto& slot : grid->inventorySlots)
            if (slot.itemName && slot.itemName->text == item->name.Get()) {
                ++named;
                EXPECT_EQ(slot.itemName->font, font.file);
                // A font file can hold several faces, so the right file with the wrong index would
                // still draw the wrong font.
                EXPECT_EQ(slot.itemName->faceIndex, font.faceIndex);
            }
    // If no slot matched, the checks in the loop would never run and the test would pass on
    // nothing.
    EXPECT_GT(named, 0) << "the item is in the bag by its Korean name";
    Choose(Language::EN);
}

// One language with none of its interface texts: every text falls back to its English, and no
// box on screen is left empty where the English has words or shows a text ID.
TEST_F(LanguageSwitchTest, ALanguageWithItsTextsBlankedShowsEnglishNeverAnIdOrNothing) {
    Start();
    InterfaceTexts* texts = const_cast<InterfaceTexts*>(LoadedInterfaceTexts());
    ASSERT_NE(texts, nullptr);
    interfaceCopy = *texts;
    // Only the French words are emptied; the entries and their IDs stay, so a lookup still
    // succeeds and has to fall back on an empty text.
    for (auto& s : texts->uiStrings) s.text.FR.clear();
    for (auto& t : texts->tips) t.tipText.FR.clear();
    for (int n = 0; n < PilcoItemData::Instance()->Count(); ++n)
        if (PilcoItem* i = PilcoItemData::Instance()->At(n)) i->name.FR.clear(), i->description.FR.clear();

    std::set<std::string> ids;
    for (auto& family : TextFamilies::All()) {
        ASSERT_TRUE(family->Load(LocalisationSettings::ContentFolder(), nullptr));
        for (const StringT* s : family->TableTexts())
            if (!s->ID.empty()) ids.insert(s->ID);
    }
    // Guards the ID check below: with few or no IDs loaded, no box could be caught showing one.
    ASSERT_GT(ids.size(), 2000u);

    Choose(Language::FR);
    int checked = 0;
    for (const char* page : {"Options", "Inventory", "Diary"}) {
        if (std::string(page) == "Diary") DiaryPage::Find()->Open();
        else GameManager::instance->OpenPage(page);
        Run(0.6);
        for (engine::TextBox* t : world->FindObjectsOfType<engine::TextBox>(false)) {
            if (!t->gameObject()->activeInHierarchy()) continue;
            EXPECT_FALSE(ids.count(t->text)) << page << ": " << t->gameObject()->path() << " shows the ID " << t->text;
            auto* u = t->GetComponent<UIText>();
            // The ID check above covers each active box, but the comparison with English needs a
            // UIText whose id is in the table. As the English is not empty there, a blank box
            // fails too.
            const auto* s = u ? texts->Find(u->id) : nullptr;
            if (s && !s->text.EN.empty()) {
                ++checked;
                EXPECT_EQ(t->text, s->text.EN) << page << ": " << t->gameObject()->path();
            }
        }
        engine::Input::BackKey();
        Run(0.8);
    }
    // Counts comparisons, not different texts: one that shows on two of the pages adds two.
    EXPECT_GT(checked, 30) << "interface texts looked at";
}

}  // namespace
