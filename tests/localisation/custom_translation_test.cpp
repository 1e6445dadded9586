/*
 * Follows a custom translation from sheet to screen: a CSV sheet is parsed into rows and
 * per-category counts, a text finds its row by category and index and confirms it by ID, and the
 * result is saved to and loaded from a JSON file. Taking a sheet's key out of a web address and
 * building the address that asks for its CSV are covered too. Parsing needs no shared state, but
 * StringT::Get depends on the static CustomTranslation and language of StringT, so both are set
 * before texts are compared.
 */
#include <gtest/gtest.h>

#include "engine/io/json.h"
#include "tests/support/localisation_fixture.h"

using L = StringT::Language;

class CustomTranslationTest : public LocalisationTest {
protected:
    static std::shared_ptr<CustomTranslation> Parse(const std::string& sheet, std::string* error = nullptr) {
        return CustomTranslation::ParseSheet(sheet, error);
    }
    // Takes the category before the index, while BakeInternalID takes the index first; swapping
    // them would still compile and give a wrong position.
    static StringT At(const std::string& id, int category, int index, const std::string& en) {
        StringT s = Text(id, en);
        StringT::BakeInternalID(s, index, category);
        return s;
    }
};

TEST_F(CustomTranslationTest, ParsesHeaderRowsAndCounts) {
    const std::string sheet =
        "\"Category\",\"ID\",\"Lolcat\"\n"
        "\"0\",\"UI_CLOSE\",\"Klose\"\n"
        "\"0\",\"UI_OK\",\"Oh, kay, fine\"\n"                       // commas stay inside
        "\"2\",\"ITEM_0_NAME\",\"Fishin stik\nfor fishez\"\n"        // a line feed inside a cell
        "\"2\",\"ITEM_0_DESC\",\"He said \"\"hai\"\" to teh fish\"\r\n"  // doubled quotes, CRLF
        "\"9\",\"X\",\"\"\n"
        "\n";
    std::string error;
    auto t = Parse(sheet, &error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->languageName, "Lolcat");
    // The blank last line gives no row, but the row with an empty text does, since dropping it
    // would shift the position of every row after it. The counts below add up the same way: 2 + 2
    // + 1 = 5.
    ASSERT_EQ(t->texts.size(), 5u);
    EXPECT_EQ(t->texts[1], CustomStringT("UI_OK", "Oh, kay, fine"));
    EXPECT_EQ(t->texts[2], CustomStringT("ITEM_0_NAME", "Fishin stik\nfor fishez"));
    EXPECT_EQ(t->texts[3].text, "He said \"hai\" to teh fish");
    EXPECT_EQ(t->categoryCount[0], 2);
    EXPECT_EQ(t->categoryCount[2], 2);
    EXPECT_EQ(t->categoryCount[9], 1);
    EXPECT_TRUE(engine::LogSink::Get().Contains("Split Count: 5"));
}

TEST_F(CustomTranslationTest, BareCellsAndExtraCellsJoinTheText) {
    // Splitting at the commas gives four cells here. The third and fourth are joined again with
    // their comma, so an unquoted text survives, while the spaces around the ID are kept as part
    // of it.
    auto t = Parse("a,b,Pirate\n1, GACHA_0_NAME ,Arr, matey\n");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->texts[0].ID, " GACHA_0_NAME ");
    EXPECT_EQ(t->texts[0].text, "Arr, matey");
    EXPECT_EQ(t->categoryCount[1], 1);
}

TEST_F(CustomTranslationTest, StepsFifteenRowsAtATimeWithProgress) {
    std::string sheet = "\"c\",\"i\",\"Name\"\n";
    for (int i = 0; i < 40; ++i) sheet += "\"0\",\"T" + std::to_string(i) + "\",\"t\"\n";
    auto routine = CustomTranslation::SplitLines(sheet);
    int steps = 0;
    float last = 0;
    // Step returns true once the sheet is finished. Until then translation() must stay null, so
    // that a half-read sheet can't be used, and progress may stand still but not fall back.
    while (!routine.Step(15)) {
        ++steps;
        EXPECT_GE(routine.progress(), last);
        last = routine.progress();
        EXPECT_EQ(routine.translation(), nullptr);
    }
    // Forty rows at fifteen a call take three calls. The first two return false and run the loop
    // body; the third returns true and ends the loop, hence 2 and not 3.
    EXPECT_EQ(steps, 2);
    ASSERT_TRUE(routine.translation());
    EXPECT_EQ(routine.translation()->texts.size(), 40u);
    EXPECT_EQ(routine.progress(), 1.0f);
}

TEST_F(CustomTranslationTest, MalformedSheetsGiveAMessageAndNoTranslation) {
    // Row numbers in the messages count the header as row 1, so the first data row is row 2. A
    // null message marks the case where just the start of the error is compared. Both UTF-8 cases
    // are cut sequences: \xE9 opens a three-byte character but a space follows, and \xE3\x81 lacks
    // its third byte.
    const std::pair<const char*, const char*> cases[] = {
        {"\"h\",\"h\",\"Name\"\n\"0\",\"ONLY_TWO\"\n", "Sheet row 2 has fewer than three cells"},
        {"\"h\",\"h\",\"Name\"\n\"0\",\"A\",\"a\"\n\"10\",\"B\",\"b\"\n",
         "Sheet row 3 has the category \"10\"; categories run from 0 to 9"},
        {"\"h\",\"h\",\"Name\"\n\"-1\",\"B\",\"b\"\n", "Sheet row 2 has the category \"-1\"; categories run from 0 to 9"},
        {"\"h\",\"h\",\"Name\"\n\"two\",\"B\",\"b\"\n", "Sheet row 2 has the category \"two\"; categories run from 0 to 9"},
        {"<!DOCTYPE html><html><body>Sign in</body></html>", "The reply is not a translation sheet"},
        {"", "The reply is not a translation sheet"},
        {"just one cell\n", "The reply is not a translation sheet"},
        {"\"h\",\"h\",\"Name\"\n\"0\",\"A\",\"never closed\n", nullptr},
        {"\"h\",\"h\",\"Name\"\n\"0\",\"A\",\"caf\xE9 in Latin-1\"\n", "The sheet is not UTF-8 text"},
        {"\"h\",\"h\",\"Name\"\n\"0\",\"A\",\"cut \xE3\x81\"\n", "The sheet is not UTF-8 text"},
    };
    for (const auto& [sheet, message] : cases) {
        SCOPED_TRACE(sheet);
        std::string error;
        EXPECT_EQ(Parse(sheet, &error), nullptr);
        if (message) EXPECT_EQ(error, message);
        else EXPECT_TRUE(error.starts_with("The reply is not a translation sheet")) << error;
    }
}

TEST_F(CustomTranslationTest, TextFoundByPositionAndConfirmedById) {
    auto t = Parse(
        "\"c\",\"i\",\"Pirate\"\n"
        "\"0\",\"UI_CLOSE\",\"Batten down\"\n"
        "\"0\",\"UI_OK\",\"Aye\"\n"
        "\"1\",\"GACHA_0_NAME\",\"Parrot\"\n"
        "\"2\",\"ITEM_0_NAME\",\"Rod\"\n"
        "\"2\",\"ITEM_0_DESC\",\"\"\n"
        "\"2\",\"ITEM_1_NAME\",\"Net\"\n"
        "\"2\",\"ITEM_1_DESC\",\"Fer fishes\"\n"
        "\"2\",\"ITEM_2_NAME\",\"Hook\"\n");
    ASSERT_TRUE(t);
    StringT::CustomTranslation = t;
    StringT::language = L::CUSTOM;

    // Category 2, index 4: position categoryCount[0] + categoryCount[1] + 4.
    const StringT hook = At("ITEM_2_NAME", 2, 4, "Hook (English)");
    // Categories 0 and 1 hold 2 and 1 rows, so category 2 starts at position 3 and index 4 is
    // position 7, the last of the eight rows.
    EXPECT_EQ(t->TextPosition(hook), 2 + 1 + 4);
    EXPECT_EQ(hook.Get(), "Hook");
    EXPECT_EQ(At("UI_OK", 0, 1, "OK").Get(), "Aye");
    EXPECT_EQ(At("ITEM_0_DESC", 2, 1, "A fine rod").Get(), "A fine rod");  // an empty row: English
    // An empty row with the right ID is a hit, not a mismatch, so it must not mark the sheet as
    // outdated.
    EXPECT_FALSE(t->notUpdated);

    // Right position, wrong ID: English, and the sheet is marked as older than the game, once.
    const auto file = CustomTranslation::CustomTranslationPath();
    // Position 2 + 1 + 2 = 5 holds ITEM_1_NAME. The mismatch sets notUpdated and saves the
    // translation at once, which is why the Load below finds the flag in the file.
    EXPECT_EQ(At("ITEM_5_NAME", 2, 2, "Boat").Get(), "Boat");
    EXPECT_TRUE(t->notUpdated);
    EXPECT_EQ(engine::LogSink::Get().Count("Saved Custom Translation"), 1u);
    auto saved = CustomTranslation::Load();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->notUpdated);
    // Position 6 holds ITEM_1_DESC, a second mismatch. The flag is already set, so nothing is
    // saved again; otherwise an old sheet would cause a file write for each text shown.
    EXPECT_EQ(At("NOPE", 2, 3, "Cage").Get(), "Cage");
    EXPECT_EQ(engine::LogSink::Get().Count("Saved Custom Translation"), 1u);

    // Positions the sheet cannot hold are misses, never reads outside it.
    EXPECT_EQ(At("X", 2, 400, "far").Get(), "far");
    EXPECT_EQ(At("X", 12, 0, "no such category").Get(), "no such category");
    EXPECT_EQ(At("X", -1, 0, "negative").Get(), "negative");
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(CustomTranslationTest, AddressOrKey) {
    const std::string host = "https://docs.google.com";
    // An input without a slash is the key itself. In an address the key is the path piece after
    // the first "d" piece and ends at a slash, a question mark or the end of the text, so
    // /d/KEY/d/OTHER gives KEY. The scheme may be absent, other pieces such as u/1 may come
    // before, and white space at the end does no harm.
    const std::pair<const char*, const char*> cases[] = {
        {"1AbC-dEf_123", "1AbC-dEf_123"},
        {"https://docs.google.com/spreadsheets/d/1AbC/edit#gid=0", "1AbC"},
        {"https://docs.google.com/spreadsheets/d/1AbC/edit?usp=sharing", "1AbC"},
        {"https://docs.google.com/spreadsheets/d/1AbC", "1AbC"},
        {"https://docs.google.com/spreadsheets/d/1AbC?usp=sharing", "1AbC"},
        {"docs.google.com/spreadsheets/d/1AbC/view", "1AbC"},
        {"www.example.org/d/KEY/d/OTHER", "KEY"},
        {"http://docs.google.com/spreadsheets/u/1/d/KEY/htmlview  \n", "KEY"},
    };
    for (const auto& [input, key] : cases) {
        auto got = CustomTranslation::KeyFromAddress(input, host);
        ASSERT_TRUE(got) << input;
        EXPECT_EQ(*got, key) << input;
    }
    // The first three have a "d" piece with nothing usable after it, the last has no such piece;
    // they share one message.
    for (const char* bad : {"https://docs.google.com/spreadsheets/d/", "https://docs.google.com/spreadsheets/d",
                            "https://docs.google.com/spreadsheets/d/?x=1", "www.example.org/no/key"}) {
        std::string error;
        EXPECT_FALSE(CustomTranslation::KeyFromAddress(bad, host, &error)) << bad;
        EXPECT_EQ(error, "The address has no sheet key after \"d\"");
    }
}

TEST_F(CustomTranslationTest, KeyIsEncodedSoItCannotChangeThePath) {
    EXPECT_EQ(CustomTranslation::SheetAddress("https://docs.google.com", "1AbC"),
              "https://docs.google.com/spreadsheets/d/1AbC/gviz/tq?tqx=out:csv&range=A:C");
    // Unencoded, the slashes would add path pieces, the question mark would start the query early
    // and the hash would cut off the rest. Dots stay as they are, since without a slash they are
    // part of one piece.
    EXPECT_EQ(CustomTranslation::SheetAddress("https://h", "../../x?y=1&z#f"),
              "https://h/spreadsheets/d/..%2F..%2Fx%3Fy%3D1%26z%23f/gviz/tq?tqx=out:csv&range=A:C");
}

TEST_F(CustomTranslationTest, StoredFileRoundTripAndDamage) {
    auto t = Parse("\"c\",\"i\",\"Piglatin\"\n\"3\",\"DIARY_TITLE_0\",\"Ayday oneway\"\n");
    ASSERT_TRUE(t);
    t->fontStyle = L::RU;
    ASSERT_TRUE(t->Save());
    std::string error;
    auto back = CustomTranslation::Load(&error);
    ASSERT_TRUE(back) << error;
    // Comparing the JSON of both covers all the fields ToJson writes, including fontStyle, which
    // was set by hand because the sheet has no cell for it.
    EXPECT_EQ(engine::ToJson(*back), engine::ToJson(*t));

    // Besides broken or empty JSON and a root of the wrong type, these hold values that parse but
    // break a rule: eleven counts where there are ten categories, a negative count, and a font
    // style outside the languages. Positions are sums of the counts, so a bad count would send
    // lookups to wrong rows.
    const char* damaged[] = {"{", "[]", R"({"texts":"no"})", R"({"categoryCount":[1,2,3,4,5,6,7,8,9,10,11]})",
                             R"({"categoryCount":[-1]})", R"({"fontStyle":99})", ""};
    for (const char* text : damaged) {
        std::string why;
        EXPECT_EQ(CustomTranslation::FromJsonText(text, &why), nullptr) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

// The game starts with "lang" at CUSTOM: the stored translation is loaded and shown, English
// where it has no row; a file that does not parse leaves everything in English and the file as
// it was.
TEST_F(CustomTranslationTest, LoadedAtStartWhenTheStoredLanguageIsCustom) {
    auto t = Parse("\"c\",\"i\",\"Pirate\"\n\"0\",\"UI_OK\",\"Aye\"\n");
    ASSERT_TRUE(t && t->Save());
    engine::PlayerPrefs::SetInt("lang", 13);
    EXPECT_EQ(LocalisationHelper::ApplyLanguageAtStart(), LocalisationHelper::Language::CUSTOM);
    ASSERT_TRUE(StringT::CustomTranslation);
    EXPECT_EQ(At("UI_OK", 0, 0, "OK").Get(), "Aye");
    // The sheet has one row, so index 1 is one past its end and counts as a miss.
    EXPECT_EQ(At("UI_CLOSE", 0, 1, "Close").Get(), "Close");

    // Without this the translation from the first start would still be in memory and could hide a
    // failed load.
    StringT::CustomTranslation.reset();
    const auto file = CustomTranslation::CustomTranslationPath();
    ASSERT_TRUE(engine::files::WriteFileAtomic(file, "{\"texts\": [trunc"));
    // The language stays CUSTOM even though the load fails. Get then has no translation to look in
    // and gives the English.
    EXPECT_EQ(LocalisationHelper::ApplyLanguageAtStart(), LocalisationHelper::Language::CUSTOM);
    EXPECT_EQ(StringT::CustomTranslation, nullptr);
    EXPECT_EQ(At("UI_OK", 0, 0, "OK").Get(), "OK");
    EXPECT_TRUE(engine::LogSink::Get().ContainsPrefix("The saved custom translation could not be read: "));
    EXPECT_EQ(*engine::files::ReadFile(file), "{\"texts\": [trunc");
}
