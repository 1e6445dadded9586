/*
 * Runs the strings command line tool in-process and checks its exit code, its output and the files
 * it leaves. A mistake in the command line gives 2, a failure while doing the work gives 1 and
 * success gives 0. The custom command stores a translation sheet for the next start, which a test
 * imitates by resetting the static language state and opening the data folder again. Push, pull
 * and compile run in that order on a copy of the content, because the later commands read the
 * tables that push wrote.
 */
#include "app/tools/strings_tool.h"

#include <gtest/gtest.h>

#include "localisation/interface_texts.h"
#include "tests/support/localisation_fixture.h"

namespace fs = std::filesystem;

class StringsToolTest : public LocalisationTest {
protected:
    // Runs the tool with both streams captured and keeps their text in out and err, replacing that
    // of the previous run. Both captures are ended before returning, so a check can stream err as
    // its failure message.
    int Run(std::vector<std::string> args) {
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const int code = RunStringsTool(args);
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return code;
    }
    std::string out, err;
};

TEST_F(StringsToolTest, BadCommandLinesSayWhatIsWrong) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "say what to do"},
        {{"translate"}, "unknown command \"translate\""},
        {{"push", "--family"}, "--family needs a value"},
        {{"push", "--family", "hats"},
         "no text family \"hats\" (known: ui, items, activities, dialogue, names, diary, gacha, notifications, forest)"},
        {{"coverage", "--language", "Klingon"}, "--language takes one of SP, FR, ptBR, RU, CNSimplified, CNTaiwan, JPN, GER, ITA, KOR, THAI, MY, not \"Klingon\""},
        {{"coverage", "--language", "EN"}, "--language takes one of SP, FR, ptBR, RU, CNSimplified, CNTaiwan, JPN, GER, ITA, KOR, THAI, MY, not \"EN\""},
        {{"coverage", "--family", "hats"}, "no text family \"hats\" (known: ui, items, activities, dialogue, names, diary, gacha, notifications, forest)"},
        {{"coverage", "--dir", "x"}, "\"--dir\" is not an option of coverage"},
        {{"mark-current"}, "mark-current takes --family F (known: ui, items, activities, dialogue, names, diary, gacha, notifications, forest)"},
        {{"push", "--colour", "red"}, "\"--colour\" is not an option of push"},
        {{"pull", "--dir", "a", "--dir", "b"}, "--dir is given twice"},
        {{"compile", "--family", "ui"}, "compile numbers every family at once; --family does not apply"},
        {{"custom"}, "custom takes either --key KEY or --file sheet.csv"},
        {{"custom", "--key", "k", "--file", "f"}, "custom takes either --key KEY or --file sheet.csv"},
        {{"custom", "--file", "x.csv", "--font", "Klingon"},
         "--font takes EN, JPN, KOR, CNSimplified, CNTaiwan or RU, not \"Klingon\""},
    };
    // Each message is expected as a complete line with the tool's prefix, so extra words at the
    // end fail too. The lists of known families and languages are part of the text: adding a
    // family means updating these rows. EN is refused like an unknown name, since coverage takes
    // the translated languages only.
    for (const auto& [args, message] : cases) {
        EXPECT_EQ(Run(args), 2) << message;
        EXPECT_NE(err.find("pilco strings: " + message + "\n"), std::string::npos) << err;
        EXPECT_TRUE(err.ends_with("\ntry 'pilco strings --help'\n")) << err;
        EXPECT_EQ(err.find("usage:"), std::string::npos) << "a mistake gets one line and a hint, not the usage";
    }
}

TEST_F(StringsToolTest, BadSheetsFailAndKeepTheLanguage) {
    const std::string data = (folder / "d").string();
    // Rows are counted from 1 with the header included, so the first row of data is row 2. The
    // first sheet lacks the third cell there, the second has a category above 9, and the third is
    // a web page and not a sheet.
    const std::pair<std::string, std::string> cases[] = {
        {"\"h\",\"h\",\"Name\"\n\"0\",\"A\"\n", "Sheet row 2 has fewer than three cells"},
        {"\"h\",\"h\",\"Name\"\n\"11\",\"A\",\"a\"\n", "Sheet row 2 has the category \"11\"; categories run from 0 to 9"},
        {"<html></html>", "The reply is not a translation sheet"},
    };
    // The cases share one data folder, so a file or preference left by any of them would also fail
    // the checks of those that follow.
    for (const auto& [sheet, message] : cases) {
        const auto file = folder / "sheet.csv";
        ASSERT_TRUE(engine::files::WriteFileAtomic(file, sheet));
        EXPECT_EQ(Run({"custom", "--file", file.string(), "--data-dir", data}), 1);
        EXPECT_TRUE(err.ends_with("pilco strings: " + message + "\n")) << err;
        // A rejected sheet leaves neither a stored translation nor a language choice; -1 is the
        // default for a preference that was never set.
        EXPECT_FALSE(fs::exists(fs::path(data) / "customTranslation.json"));
        EXPECT_EQ(engine::PlayerPrefs::GetInt("lang", -1), -1);
    }
    EXPECT_EQ(Run({"custom", "--file", (folder / "none.csv").string()}), 1);
    // Compared in full, so an unreadable file gives this one line and nothing else.
    EXPECT_EQ(err, "pilco strings: cannot read " + (folder / "none.csv").string() + "\n");
    // The address ends right after the "d" part, where the key would follow, so the command fails
    // with 1 and not as a mistake in the command line.
    EXPECT_EQ(Run({"custom", "--key", "https://docs.google.com/spreadsheets/d/"}), 1);
    EXPECT_TRUE(err.ends_with("pilco strings: The address has no sheet key after \"d\"\n")) << err;
}

// `pilco strings custom --file` switches the next start to the sheet, English where it has no row.
TEST_F(StringsToolTest, CustomFileSwitchesTheNextStart) {
    const auto data = folder / "player";
    const auto sheet = folder / "pirate.csv";
    // The name of the third column becomes the name of the translation, and the two rows below it
    // are the "2 texts" in the output.
    ASSERT_TRUE(engine::files::WriteFileAtomic(sheet,
                                               "\"Category\",\"ID\",\"Pirate\"\n"
                                               "\"0\",\"LOADING_TEXT\",\"Hoistin' sails\"\n"
                                               "\"0\",\"LOADING_CONTINUE\",\"Tap ye screen\"\n"));
    // --font RU tells the game which language's font suits the sheet; it does not change the
    // texts, and comes back below as fontStyle.
    ASSERT_EQ(Run({"custom", "--file", sheet.string(), "--font", "RU", "--data-dir", data.string()}), 0) << err;
    EXPECT_NE(out.find("Translation Loaded: \"Pirate\", 2 texts"), std::string::npos) << out;

    // The next start, in a fresh process state.
    StringT::CustomTranslation.reset();
    // The tool ran in this process and may have left its language set. Going back to English makes
    // sure that the switch below comes from the stored files.
    StringT::language = StringT::Language::EN;
    // Both the data folder and the preferences must point at the player's folder before the start
    // language is applied, since the choice and the sheet are read from there.
    engine::files::SetDataFolder(data);
    engine::PlayerPrefs::Open(data / "prefs.json");
    EXPECT_EQ(LocalisationHelper::ApplyLanguageAtStart(), LocalisationHelper::Language::CUSTOM);
    // Stops here if no translation was loaded, because the next line dereferences it.
    ASSERT_TRUE(StringT::CustomTranslation);
    EXPECT_EQ(StringT::CustomTranslation->fontStyle, StringT::Language::RU);

    // The texts as the game delivers them, numbered by the compile.
    const auto ui = *InterfaceTexts::Load(InterfaceTexts::PathIn(LocalisationSettings::ContentFolder()));
    EXPECT_EQ(ui.loadingString.Get(), "Hoistin' sails");
    EXPECT_EQ(ui.continueString.Get(), "Tap ye screen");
    EXPECT_EQ(ui.uiStrings[69].text.Get(), "Loading...");  // no row: English
}

TEST_F(StringsToolTest, PushPullCompileOnAContentCopy) {
    const auto content = folder / "content";
    fs::create_directories(content / "data");
    // Working on a copy keeps pull and compile away from the delivered files. The other families'
    // files are needed as well, because pull and compile without --family cover all of them.
    fs::copy_file(InterfaceTexts::PathIn(LocalisationSettings::ContentFolder()), InterfaceTexts::PathIn(content));
    fs::copy_file(LocalisationSettings::ContentFolder() / "data/items.json", content / "data/items.json");
    for (const char* f : {"data/activities.json", "data/activity_names.json", "data/diary.json", "data/toys.json"})
        fs::copy_file(LocalisationSettings::ContentFolder() / f, content / f);
    // The conversations and the characters' names: their files and the character table.
    for (const auto& e : fs::directory_iterator(LocalisationSettings::ContentFolder() / "data"))
        if (e.path().filename().string().starts_with("dialogue_") || e.path().filename() == "characters.json")
            fs::copy_file(e.path(), content / "data" / e.path().filename());
    fs::create_directories(content / "templates");
    // The target's parent folder must exist already; the copy creates only the Characters folder
    // itself.
    fs::copy(LocalisationSettings::ContentFolder() / "templates/Characters", content / "templates/Characters");
    const auto tables = (folder / "tables").string();
    // An exit code of 0 is expected for each family; the captured error text is printed if one
    // fails.
    EXPECT_EQ(Run({"push", "--family", "ui", "--dir", tables, "--content", content.string()}), 0) << err;
    EXPECT_NE(out.find("texts written"), std::string::npos);
    EXPECT_TRUE(fs::exists(fs::path(tables) / "uiLocalisation.json"));
    EXPECT_EQ(Run({"push", "--family", "items", "--dir", tables, "--content", content.string()}), 0) << err;
    EXPECT_TRUE(fs::exists(fs::path(tables) / "itemsLocalisation.json"));
    EXPECT_EQ(Run({"push", "--family", "activities", "--dir", tables, "--content", content.string()}), 0) << err;
    EXPECT_TRUE(fs::exists(fs::path(tables) / "activitiesLocalisation.json"));
    // The remaining families are pushed too, so that the pull below finds a table for each one.
    for (const char* family : {"dialogue", "names", "diary", "gacha", "notifications", "forest"})
        EXPECT_EQ(Run({"push", "--family", family, "--dir", tables, "--content", content.string()}), 0) << err;
    EXPECT_TRUE(fs::exists(fs::path(tables) / "diaryLocalisation.json"));
    EXPECT_TRUE(fs::exists(fs::path(tables) / "gachaLocalisation.json"));
    // Without --family the pull goes through every family. The tables were written from this same
    // content a moment ago, so nothing may differ and the count is 0.
    EXPECT_EQ(Run({"pull", "--dir", tables, "--content", content.string()}), 0) << err;
    EXPECT_NE(out.find("0 texts updated"), std::string::npos) << out;
    EXPECT_EQ(Run({"compile", "--dir", tables, "--content", content.string()}), 0) << err;
    // The compiled text goes to the tables folder, while the sheet template belongs to the
    // content.
    EXPECT_TRUE(fs::exists(fs::path(tables) / "compiledGameText.json"));
    EXPECT_TRUE(fs::exists(content / "localisation" / "customTranslation.json"));
    // A folder without tables is a failure of the work and not of the command line, hence 1 and
    // not 2.
    EXPECT_EQ(Run({"pull", "--dir", (folder / "nowhere").string(), "--content", content.string()}), 1);
}
