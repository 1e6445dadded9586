/*
 * Checks the rules for a single text: which version is shown, how it is written to JSON, sorted,
 * searched and exported, and how the device's locale becomes a game language. The locale variables
 * give a device language, which is mapped to a game language in one of two forms. The text
 * components then either show the device's version directly or settle the game language once, from
 * the saved game or the device. Much of this state is static, so the tests set the language and
 * the variables they depend on.
 */
#include <gtest/gtest.h>

#include "engine/io/json.h"
#include "localisation/local_text.h"
#include "localisation/localised_text_box.h"
#include "tests/support/localisation_fixture.h"

using L = StringT::Language;
using S = engine::SystemLanguage;

class StringTTest : public LocalisationTest {};

TEST_F(StringTTest, EmptyVersionShowsEnglish) {
    StringT s = Text("UI_CLOSE", "Close", "");
    s.FR = "Fermer";
    StringT::language = L::RU;
    EXPECT_EQ(s.Get(), "Close");
    StringT::language = L::FR;
    EXPECT_EQ(s.Get(), "Fermer");
    // The reference comes from the implicit conversion, which has to pick the same version as Get.
    const std::string& viaConversion = s;
    EXPECT_EQ(viaConversion, "Fermer");
    // CUSTOM with nothing loaded, and values that are no language, also show English.
    StringT::language = L::CUSTOM;
    EXPECT_EQ(s.Get(), "Close");
    // A number outside the enumeration, as a damaged preference could give; it must not index past
    // the versions.
    StringT::language = static_cast<L>(42);
    EXPECT_EQ(s.Get(), "Close");
}

TEST_F(StringTTest, JsonMembersInTableOrder) {
    StringT s("ID_X", "en", "sp", "fr", "pt", "ru", "cs", "ct", "jp", "ge", "it", "ko", "th", "my");
    s.categoryID = 2;
    s.internalID = 5;
    // Compared as a whole string, so renaming or reordering a member fails here even though
    // reading back would still work.
    EXPECT_EQ(engine::ToJson(s),
              R"({"categoryID":2,"internalID":5,"ID":"ID_X","EN":"en","SP":"sp","FR":"fr","ptBR":"pt","RU":"ru",)"
              R"("CNSimplified":"cs","CNTaiwan":"ct","JPN":"jp","GER":"ge","ITA":"it","KOR":"ko","THAI":"th","MY":"my"})");
    StringT back;
    ASSERT_TRUE(engine::FromJson(engine::ToJsonPretty(s), back));
    EXPECT_EQ(back, s);
    // Every built-in language must survive the trip to its member name and back, or a text could
    // be read into the wrong version.
    for (int i = 0; i < StringT::BuiltInLanguageCount; ++i)
        EXPECT_EQ(LanguageFromMember(LanguageMember(static_cast<L>(i))), static_cast<L>(i));
}

TEST_F(StringTTest, CopyOfKeepsTextsButNotThePosition) {
    StringT s("A", "en", "sp", "fr", "pt", "ru", "cs", "ct", "jp", "ge", "it", "ko", "th", "my");
    // The number within the category comes first and the category second: this is number 7 of
    // category 3. The copy starts again at 0 for both.
    StringT::BakeInternalID(s, 7, 3);
    const StringT copy = StringT::CopyOf(s);
    EXPECT_EQ(copy.categoryID, 0);
    EXPECT_EQ(copy.internalID, 0);
    EXPECT_EQ(copy.ID, "A");
    EXPECT_EQ(copy.MY, "my");
    s.Clear();
    EXPECT_TRUE(s.ID.empty() && s.EN.empty() && s.THAI.empty());
}

TEST_F(StringTTest, SortStringsByCategoryThenIndex) {
    StringT a, b;
    // Here a is number 5 of category 0 and b number 0 of category 1. Sorting by number alone would
    // put b first, so this pair proves that the category decides.
    StringT::BakeInternalID(a, 5, 0);
    StringT::BakeInternalID(b, 0, 1);
    EXPECT_LT(StringT::SortStrings(a, b), 0);
    EXPECT_GT(StringT::SortStrings(b, a), 0);
    // Comparing a text with itself gives 0 and also logs the clash, which the next line looks for.
    EXPECT_EQ(StringT::SortStrings(a, a), 0);
    EXPECT_TRUE(engine::LogSink::Get().Contains("same ID "));
}

TEST_F(StringTTest, SearchIdFindsFirstOrLogsTheMiss) {
    StringTWrapper w;
    w.texts = {Text("A", "first"), Text("A", "second")};
    ASSERT_NE(StringT::SearchID("A", w), nullptr);
    EXPECT_EQ(StringT::SearchID("A", w)->EN, "first");
    EXPECT_EQ(StringT::SearchID("B", w), nullptr);
    EXPECT_TRUE(engine::LogSink::Get().Contains("No StringT found with ID: B"));
}

TEST_F(StringTTest, SetLanguageWritesThePreference) {
    StringT::SetLanguage(L::KOR);
    EXPECT_EQ(StringT::language, L::KOR);
    // Opened again from the file, so the value read is the one written to disk and not one left in
    // memory.
    engine::PlayerPrefs::Open(engine::files::DataFolder() / "prefs.json");
    // KOR is stored as 10; the default of -1 would show that nothing was written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("lang", -1), 10);
}

TEST_F(StringTTest, WrapperFileUnderBareNameOrGivenPath) {
    StringTWrapper w;
    w.texts = {Text("A", "a")};
    // A bare name goes to the data folder and gets the .json ending. With true as the last
    // argument, as in the final check, the path is used as given.
    ASSERT_TRUE(w.ExportAsFile("uiLocalisation"));
    const auto file = engine::files::DataFolder() / "uiLocalisation.json";
    EXPECT_TRUE(engine::LogSink::Get().Contains("Exported to " + file.string()));
    auto back = StringTWrapper::FromFile("uiLocalisation");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->texts, w.texts);
    EXPECT_FALSE(StringTWrapper::FromFile((folder / "missing.json").string(), true));
}

// The device's language as a game language, in both forms; they differ only for Thai.
TEST_F(StringTTest, DeviceLanguageMappingBothForms) {
    struct Case { S device; L full; L withoutThai; };
    const Case cases[] = {
        {S::Chinese, L::CNSimplified, L::CNSimplified},
        {S::ChineseSimplified, L::CNSimplified, L::CNSimplified},
        {S::ChineseTraditional, L::CNTaiwan, L::CNTaiwan},
        {S::French, L::FR, L::FR},
        {S::German, L::GER, L::GER},
        {S::Italian, L::ITA, L::ITA},
        {S::Japanese, L::JPN, L::JPN},
        {S::Korean, L::KOR, L::KOR},
        {S::Portuguese, L::ptBR, L::ptBR},
        {S::Russian, L::RU, L::RU},
        {S::Spanish, L::SP, L::SP},
        {S::Thai, L::THAI, L::EN},
        {S::Malay, L::EN, L::EN},  // no device language gives MY
        {S::English, L::EN, L::EN},
        {S::Other, L::EN, L::EN},
        {S::Unknown, L::EN, L::EN},
    };
    for (const auto& c : cases) {
        // Names the device language in the output when one of the rows fails.
        SCOPED_TRACE(static_cast<int>(c.device));
        EXPECT_EQ(GameLanguageFor(c.device, DeviceMapping::Full), c.full);
        EXPECT_EQ(GameLanguageFor(c.device, DeviceMapping::WithoutThai), c.withoutThai);
    }
}

TEST_F(StringTTest, LocaleNamesToDeviceLanguages) {
    // The encoding after a dot and the modifier after @ are ignored, and so is the case of the
    // letters. For Chinese the region or script chooses the form, and a plain "zh" stays
    // undecided. "C" and "POSIX" name no language, while "sr" is one the game does not know.
    const std::pair<const char*, S> cases[] = {
        {"pt_BR.UTF-8", S::Portuguese}, {"zh_TW.UTF-8", S::ChineseTraditional}, {"zh_HK", S::ChineseTraditional},
        {"zh-Hant-TW", S::ChineseTraditional}, {"zh_CN.GB2312", S::ChineseSimplified}, {"zh", S::Chinese},
        {"th_TH.UTF-8", S::Thai}, {"de_DE@euro", S::German}, {"ms_MY", S::Malay}, {"sr@latin", S::Other},
        {"C.UTF-8", S::Unknown}, {"POSIX", S::Unknown}, {"", S::Unknown}, {"JA_jp", S::Japanese},
    };
    for (const auto& [locale, expected] : cases) EXPECT_EQ(engine::LanguageFromLocale(locale), expected) << locale;
}

TEST_F(StringTTest, DeviceLanguageReadsTheLocaleVariablesInOrder) {
    // LANGUAGE wins over the other three, and the first entry of its list counts: ko_KR gives
    // Korean.
    ScopedEnv language("LANGUAGE", "ko_KR:en_US");
    ScopedEnv all("LC_ALL", "fr_FR.UTF-8");
    ScopedEnv messages("LC_MESSAGES", "de_DE.UTF-8");
    ScopedEnv lang("LANG", "th_TH.UTF-8");
    EXPECT_EQ(engine::DeviceLanguage(), S::Korean);
    {
        ScopedEnv none("LANGUAGE", nullptr);
        EXPECT_EQ(engine::DeviceLanguage(), S::French);
        // "C" names no language, so the search moves on to LC_MESSAGES and finds German. With that
        // removed as well, LANG is left with Thai, which shows both forms of the mapping.
        ScopedEnv c("LC_ALL", "C");
        EXPECT_EQ(engine::DeviceLanguage(), S::German);
        ScopedEnv noMessages("LC_MESSAGES", nullptr);
        EXPECT_EQ(DeviceGameLanguage(DeviceMapping::Full), L::THAI);
        EXPECT_EQ(DeviceGameLanguage(DeviceMapping::WithoutThai), L::EN);
    }
}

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

TEST_F(StringTTest, LocalTextShowsTheDeviceFieldWithoutFallback) {
    StringT s = Text("T", "Hello", "");
    s.THAI = "สวัสดี";
    EXPECT_EQ(LocalText::TextFor(s, S::Thai), "สวัสดี");
    // Unlike Get, this does not fall back to English for an empty version. Malay shows English
    // because no device language maps to MY.
    EXPECT_EQ(LocalText::TextFor(s, S::Russian), "");  // empty stays empty
    EXPECT_EQ(LocalText::TextFor(s, S::Malay), "Hello");
    ScopedEnv all("LC_ALL", "th_TH.UTF-8");
    ScopedEnv language("LANGUAGE", nullptr);
    FakeBox box;
    LocalText t;
    t.text = s;
    StringT::language = L::FR;  // the game language plays no part
    t.StartWith(&box);
    EXPECT_EQ(box.text, "สวัสดี");
}

TEST_F(StringTTest, LocalisedTextSettlesTheLanguageOnce) {
    ScopedEnv all("LC_ALL", "th_TH.UTF-8");
    ScopedEnv language("LANGUAGE", nullptr);
    StringT s = Text("T", "Hello");
    s.THAI = "สวัสดี";
    FakeBox box;
    LocalisedText first;
    first.text = s;

    // No saved game: the device's language in the full form, written to "lang".
    first.StartWith(&box);
    EXPECT_EQ(LocalisationHelper::language, L::THAI);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("lang", -1), 11);
    EXPECT_EQ(box.text, "Hello");  // the shown text follows StringT's language, not changed here

    // A later start in the same process changes nothing.
    LocalisationHelper::language = L::GER;
    first.StartWith(&box);
    EXPECT_EQ(LocalisationHelper::language, L::GER);
}

TEST_F(StringTTest, LocalisedTextTakesTheSavedGamesLanguage) {
    ScopedEnv all("LC_ALL", "ja_JP.UTF-8");
    ScopedEnv language("LANGUAGE", nullptr);
    engine::PlayerPrefs::SetString("save", "newSave");
    EXPECT_EQ(LocalisedText::StartLanguage(), L::JPN);  // the new-game marker: the device
    // The language is read from the raw save text, where 2 stands for FR, and it wins over the
    // Japanese device.
    engine::PlayerPrefs::SetString("save", R"({"_collectCarrot":3,"language":2})");
    EXPECT_EQ(LocalisedText::StartLanguage(), L::FR);
}
