/*
 * Checks the splitting of texts into layout tokens and the report on a content folder's
 * translations. The shipped content is read in place and must have no problems, while faults are
 * planted in a copy that the fixture makes for each test. Forest and Glossary edit that copy on
 * disk, so they have to run before CheckTranslations reads it. The report is then searched by
 * fragments of its lines, with problems kept apart from warnings.
 */
#include "app/tools/translation_check.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/localisation_fixture.h"

namespace fs = std::filesystem;

// Tokens come back in the order of the text, and a line break is given as a backslash and an n,
// not as the character itself.
TEST(TranslationCheck, LayoutTokensAreSubstitutionsTagsAndLineBreaks) {
    EXPECT_EQ(LayoutTokens("{0} for the road!\n<size=36>LV.</size>{1}"),
              (std::vector<std::string>{"{0}", "\\n", "<size=36>", "</size>", "{1}"}));
    // Braces need a number inside to count, and loose comparison signs do not make a tag.
    EXPECT_TRUE(LayoutTokens("a {b} c < 3 and {} and 2 > 1").empty());
}

class TranslationCheckTest : public LocalisationTest {
protected:
    void SetUp() override {
        // The base class goes first, because the copy is placed under its folder.
        LocalisationTest::SetUp();
        content = folder / "content";
        fs::create_directories(content);
        const fs::path shipped = LocalisationSettings::ContentFolder();
        for (const char* part : {"data", "templates", "localisation"})
            fs::copy(shipped / part, content / part, fs::copy_options::recursive);
        // The glossaries are this test's own, whatever the shipped ones say.
        fs::remove_all(content / "localisation" / "glossary");
        // Left empty, so a language counts as lacking its glossary until a test writes one.
        fs::create_directories(content / "localisation" / "glossary");
    }
    // Gives the deep forest's lines one language's versions, in the order of the file.
    void Forest(const char* lang, const std::vector<std::string>& lines) {
        const auto file = content / "data/deep_forest_lines.json";
        // The ordered kind of JSON keeps the keys in the file's order when it is written back.
        auto doc = nlohmann::ordered_json::parse(*engine::files::ReadFile(file));
        // One index runs across both lists, so the eating lines take up where the hiking lines
        // end. Entries beyond the given lines stay as shipped.
        std::size_t i = 0;
        for (const char* list : {"hikingLines", "eatingLines"})
            for (auto& t : doc[list])
                if (i < lines.size()) t[lang] = lines[i++];
        ASSERT_TRUE(engine::files::WriteFileAtomic(file, doc.dump(1)));
    }
    void Glossary(const char* name, const nlohmann::json& doc) {
        ASSERT_TRUE(engine::files::WriteFileAtomic(content / "localisation/glossary" / name, doc.dump(1)));
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& part) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    fs::path content;
};

TEST_F(TranslationCheckTest, TheShippedTranslationsPass) {
    const auto r = CheckTranslations(LocalisationSettings::ContentFolder());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(r.problems.empty()) << r.problems.front();
    // Guards against a check that finds no problems because it read next to nothing.
    EXPECT_GT(r.versions, 2000);
}

TEST_F(TranslationCheckTest, LostPlaceholdersGlossaryShapeAndMissingGlossaries) {
    // Five hiking lines, then two eating lines: the sixth keeps {0}, the seventh loses it. The
    // third has owls in English and none of the glossary's in Japanese.
    Forest("JPN", {"ピルコはキノコの道を行く。", "木々が近づく。", "苔と梟。", "根をまたぐ。", "何かが光る。",
                   "ピルコは{0}を食べる。", "道中のおやつ!"});
    Forest("RU", {"Пилко идёт по тропинке.\nДальше."});
    // The first term is missed by the third line, which writes owl as 梟. The second term has no
    // note and still raises no problem.
    Glossary("JPN.json", {{"language", "JPN"},
                          {"terms", {{{"EN", "owls"}, {"text", "フクロウ"}, {"kind", "character"}, {"note", ""}},
                                     {{"EN", "mushroom"}, {"text", "キノコ"}, {"kind", "term"}}}}});
    // Four faults in one file: the wrong language, an unknown kind, an empty text and the same
    // English name twice.
    Glossary("GER.json", {{"language", "ITA"},
                          {"terms", {{{"EN", "Ed"}, {"text", "Ed"}, {"kind", "villain"}}, {{"EN", "Ed"}, {"text", ""}}}}});
    const auto r = CheckTranslations(content);
    ASSERT_TRUE(r.unfollowed.count("JPN"));
    EXPECT_TRUE(Has(r.problems, "forest: DF_EAT_1 JPN: keeps none where the English has {0}")) << testing::PrintToString(r.problems);
    // Numbering starts at 0 in each list, so this is the sixth line, the one that keeps {0}.
    EXPECT_FALSE(Has(r.problems, "DF_EAT_0 JPN"));
    EXPECT_TRUE(Has(r.problems, "forest: DF_HIKE_0 RU: keeps \\n where the English has none"));
    EXPECT_TRUE(Has(r.problems, "localisation/glossary/GER.json: \"language\" does not say GER"));
    EXPECT_TRUE(Has(r.problems, "localisation/glossary/GER.json: term 0 (Ed): \"kind\" is one of term, place, character, item"));
    EXPECT_TRUE(Has(r.problems, "localisation/glossary/GER.json: term 1 needs an \"EN\" and a \"text\""));
    EXPECT_TRUE(Has(r.problems, "localisation/glossary/GER.json: term 1: \"Ed\" is listed twice"));
    EXPECT_TRUE(Has(r.problems, "localisation/glossary/RU.json: missing"));
    EXPECT_FALSE(Has(r.problems, "localisation/glossary/JPN.json"));
    // Names the translation does not use are for the translators to look at, not a failure.
    EXPECT_TRUE(Has(r.warnings, "glossary JPN: ")) << testing::PrintToString(r.warnings);
    EXPECT_TRUE(Has(r.unfollowed.at("JPN"), "DF_HIKE_2 (\"owls\" is \"フクロウ\")")) << testing::PrintToString(r.unfollowed.at("JPN"));
}
