/*
 * Covers how a chosen language reaches the fonts, the shown texts, the save and the "lang"
 * preference. Two static fields hold the language: LocalisationHelper::language steers the choice
 * of fonts, StringT::language the text that is shown. Some calls move both and others just the
 * first, and the tests pin down which. Boxes are filled through a fake that records the text and
 * font it is given.
 */
#include <gtest/gtest.h>

#include "localisation/localised_text_box.h"
#include "persistence/save_manager.h"
#include "tests/support/localisation_fixture.h"

using L = LocalisationHelper::Language;

namespace {
class FakeBox : public LocalisedTextBox {
public:
    void SetText(const std::string& t) override { text = t; }
    const std::string& GetText() const override { return text; }
    void SetFont(const LocalisationHelper::Font& f) override { font = f; }
    std::string text;
    LocalisationHelper::Font font;
};
}  // namespace

class LocalisationHelperTest : public LocalisationTest {};

TEST_F(LocalisationHelperTest, ConvertHourOnTheTwelveHourClock) {
    // Both 0 and 24 are midnight, noon is 12pm and not 0pm, and later hours lose twelve: 13 gives
    // 1pm.
    const std::pair<int, const char*> cases[] = {{0, "12am"}, {24, "12am"}, {12, "12pm"}, {13, "1pm"},
                                                 {23, "11pm"}, {1, "1am"}, {11, "11am"}};
    for (const auto& [hour, text] : cases) EXPECT_EQ(LocalisationHelper::ConvertHour(hour), text) << hour;
}

// Every language, CUSTOM included, gets fonts that exist on this machine and cover its script.
TEST_F(LocalisationHelperTest, FontSwitchForEveryLanguageNamesRealFonts) {
    LocalisationHelper helper;
    ASSERT_TRUE(helper.LoadFontSwitches());
    const std::pair<L, std::string> expected[] = {
        {L::EN, "DejaVuSans"}, {L::RU, "DejaVuSans"}, {L::MY, "DejaVuSans"}, {L::JPN, "NotoSansCJK"},
        {L::KOR, "NotoSansCJK"}, {L::CNSimplified, "NotoSansCJK"}, {L::CNTaiwan, "NotoSansCJK"},
        {L::THAI, "tlwg"}};
    for (const auto& [lang, family] : expected) {
        LocalisationHelper::language = lang;
        const auto& fs = helper.GetFontSwitch();
        for (const auto* font : {&fs.defaultFont, &fs.altFont, &fs.altFont2}) {
            // The expected piece may be anywhere in the path, so a folder name such as tlwg is
            // enough.
            EXPECT_NE(font->file.find(family), std::string::npos) << static_cast<int>(lang) << " " << font->file;
            EXPECT_TRUE(std::filesystem::exists(font->file)) << font->file;
        }
    }
    // The collection's faces: 0 Japanese, 1 Korean, 2 simplified, 3 traditional Chinese.
    const std::pair<L, int> faces[] = {{L::JPN, 0}, {L::KOR, 1}, {L::CNSimplified, 2}, {L::CNTaiwan, 3}};
    for (const auto& [lang, face] : faces) {
        LocalisationHelper::language = lang;
        EXPECT_EQ(helper.GetFontSwitch().defaultFont.faceIndex, face);
    }
    // CUSTOM follows the translation's writing system; with none loaded, English.
    LocalisationHelper::language = L::CUSTOM;
    EXPECT_NE(helper.GetFontSwitch().defaultFont.file.find("DejaVu"), std::string::npos);
    StringT::CustomTranslation = std::make_shared<CustomTranslation>();
    StringT::CustomTranslation->fontStyle = L::KOR;
    EXPECT_EQ(helper.GetFontSwitch().defaultFont.faceIndex, 1);
}

TEST_F(LocalisationHelperTest, GetFontSwitchFallsBackToTheFirst) {
    LocalisationHelper helper;
    // The braces hold the languages, then the default font, altFont and altFont2. No entry lists
    // ITA, so the first one answers although it is meant for FR.
    helper.fontSwitches = {{{L::FR}, {"first.ttf", 0}, {}, {}}, {{L::JPN}, {"second.ttf", 0}, {}, {}}};
    LocalisationHelper::language = L::ITA;
    EXPECT_EQ(helper.GetFontSwitch().defaultFont.file, "first.ttf");
    LocalisationHelper::language = L::JPN;
    EXPECT_EQ(helper.GetFontSwitch().defaultFont.file, "second.ttf");
}

TEST_F(LocalisationHelperTest, ChoosingCustomOpensThePopupUnlessAlreadyCustom) {
    // A reference to the fixture's counter, so the checks below see each popup as it is counted.
    int& opened = popups.translationPopups;
    SaveManager::save = std::make_unique<GameManagerTypes::Save>();
    const auto stored = [] { return static_cast<int>(SaveManager::save->language); };
    LocalisationHelper helper;

    helper.SetLanguage(4);
    EXPECT_EQ(LocalisationHelper::language, L::RU);
    EXPECT_EQ(StringT::language, StringT::Language::RU);
    EXPECT_EQ(stored(), 4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("lang"), 4);

    // 13 is CUSTOM. Chosen while another language is active, it just opens the popup: the language
    // and the preference stay at 4, so Russian remains until a translation is in place.
    helper.SetLanguage(13);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(LocalisationHelper::language, L::RU);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("lang"), 4);

    // With CUSTOM already active, the same call stores 13 in the save and the preference and opens
    // no second popup.
    LocalisationHelper::language = L::CUSTOM;
    helper.SetLanguage(13);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(stored(), 13);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("lang"), 13);
    // The save is static and would outlive this test's body.
    SaveManager::save.reset();
}

TEST_F(LocalisationHelperTest, StartLanguageLeavesTheShownTextsAlone) {
    LocalisationHelper helper;
    // Moves the helper's language and the preference but not StringT::language, so the texts stay
    // English. The raised startLanguageCheck is what ApplyLanguageAtStart later acts on and
    // clears.
    helper.SetStartLanguage(7);
    EXPECT_EQ(LocalisationHelper::language, L::JPN);
    EXPECT_TRUE(LocalisationHelper::startLanguageCheck);
    EXPECT_EQ(StringT::language, StringT::Language::EN);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("lang"), 7);
}

TEST_F(LocalisationHelperTest, UIStringsFillBoxesAndSwitchFonts) {
    LocalisationHelper helper;
    // As the only entry, this one is used whatever LocalisationHelper::language holds.
    helper.fontSwitches = {{{L::EN, L::FR}, {"default.ttf", 0}, {"alt.ttf", 0}, {"alt2.ttf", 0}}};
    StringT::language = StringT::Language::FR;
    StringT named = Text("UI_CLOSE", "Close");
    named.FR = "Fermer";
    StringT noEnglish = Text("UI_EMPTY", "");
    noEnglish.FR = "ignoré";
    FakeBox a, b, c;
    c.text = "kept";
    const int& refreshed = diary.textRefreshes;
    // Each group is a text, a font number and the boxes to fill; here 2 picks altFont and 3 picks
    // altFont2. The diary is refreshed once for the whole call, not once for each of the two
    // groups.
    helper.SetUIStrings({{&named, 2, {&a, &b}}, {&noEnglish, 3, {&c}}});
    EXPECT_EQ(a.text, "Fermer");
    EXPECT_EQ(b.font.file, "alt.ttf");
    EXPECT_EQ(c.text, "kept");  // no English: the box keeps its text...
    EXPECT_EQ(c.font.file, "alt2.ttf");  // ...but still gets its font
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(engine::LogSink::Get().Contains("UI String Setting"));
}

TEST_F(LocalisationHelperTest, CopyAndSearchAndReplaceKeepIdAndPosition) {
    StringTWrapper table;
    // The texts after the ID go by position, from EN first to MY last, so a swapped pair would
    // compile and show the wrong language.
    StringT source("ITEM_0_NAME", "Rod", "Caña", "Canne", "Vara", "Удочка", "鱼竿", "魚竿", "釣り竿", "Angel",
                   "Canna", "낚싯대", "คันเบ็ด", "Joran");
    // Differs from the category 2 given to the target below, so the check would notice if the
    // position were copied along with the texts.
    source.categoryID = 9;
    table.texts.push_back(source);
    StringT mine = Text("ITEM_0_NAME", "old");
    StringT::BakeInternalID(mine, 3, 2);
    LocalisationHelper::SearchAndReplace(mine, table);
    EXPECT_EQ(mine.EN, "Rod");
    EXPECT_EQ(mine.MY, "Joran");
    EXPECT_EQ(mine.categoryID, 2);
    EXPECT_EQ(mine.internalID, 3);

    StringT missing = Text("ITEM_9_NAME", "keep");
    // A miss leaves the target's texts as they were and logs two lines, worded differently.
    LocalisationHelper::SearchAndReplace(missing, table);
    EXPECT_EQ(missing.EN, "keep");
    EXPECT_TRUE(engine::LogSink::Get().Contains("no stringt found: ITEM_9_NAME"));
    EXPECT_TRUE(engine::LogSink::Get().Contains("no string found:ITEM_9_NAME"));
}

TEST_F(LocalisationHelperTest, CheckNameNeedsAllThirteen) {
    StringT s("N", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m");
    EXPECT_TRUE(LocalisationHelper::CheckName(s));
    // The text is not empty; the space at its start is enough to fail the check.
    s.KOR = " starts with a space";
    EXPECT_FALSE(LocalisationHelper::CheckName(s));
}

TEST_F(LocalisationHelperTest, LanguageAtStartFromPreferenceOrWelcomePage) {
    engine::PlayerPrefs::SetInt("lang", 9);
    EXPECT_EQ(LocalisationHelper::ApplyLanguageAtStart(), L::ITA);
    EXPECT_EQ(StringT::language, StringT::Language::ITA);

    // The preference still holds 9, yet Korean wins because startLanguageCheck is set. The call
    // clears the flag, so the choice from the welcome page is taken over just once.
    LocalisationHelper::language = L::KOR;
    LocalisationHelper::startLanguageCheck = true;
    EXPECT_EQ(LocalisationHelper::ApplyLanguageAtStart(), L::KOR);
    EXPECT_FALSE(LocalisationHelper::startLanguageCheck);

    // With the flag cleared the preference counts again, and a number that names no language falls
    // back to English.
    engine::PlayerPrefs::SetInt("lang", 77);  // a damaged preference
    EXPECT_EQ(LocalisationHelper::ApplyLanguageAtStart(), L::EN);
}
