/*
 * Turns the shipped template into a player's CSV sheet, with the first text of each category left
 * blank and the others set to a tilde plus the English. The parsed sheet and the CUSTOM language
 * go into StringT's static fields, which must happen before a text is read, as Get takes no
 * arguments and relies on them. Each family is then loaded and its texts compared with the tilde
 * form or the plain English.
 */
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/io/json.h"
#include "engine/io/resources.h"
#include "scenes/deep_forest_lines.h"
#include "tests/support/localisation_fixture.h"
#include "ui/activity_names.h"

// A player's sheet made from the shipped template covers every family: each text the sheet
// translates shows the player's text, each row left empty shows the English.
class CustomTranslationFamiliesTest : public LocalisationTest {};

TEST_F(CustomTranslationFamiliesTest, TheTemplateCarriesEveryFamilyWithEnglishWhereTheSheetIsEmpty) {
    StringTWrapper sheetTemplate;
    ASSERT_TRUE(engine::FromJson(
        *engine::files::ReadFile(LocalisationSettings::ContentFolder() / "localisation" / "customTranslation.json"),
        sheetTemplate));
    // The player translates every text but the first of each category.
    std::string sheet = "\"Category\",\"ID\",\"Pig Latin\"\n";
    std::map<int, int> rows;
    std::set<std::string> left;
    for (const StringT& s : sheetTemplate.texts) {
        // operator[] starts a new category at 0 and the increment comes after the compare, so this
        // is true just for a category's first row.
        const bool first = rows[s.categoryID]++ == 0;
        if (first) left.insert(s.ID);
        std::string text = first ? "" : "~" + s.EN;
        // CSV wants a quote inside a cell doubled. The insert leaves a pair at the found place and
        // the search resumes two characters on; resuming one on would find the same quote again
        // and never end.
        for (std::size_t at = text.find('"'); at != std::string::npos; at = text.find('"', at + 2)) text.insert(at, "\"");
        sheet += "\"" + std::to_string(s.categoryID) + "\",\"" + s.ID + "\",\"" + text + "\"\n";
    }
    std::string error;
    StringT::CustomTranslation = CustomTranslation::ParseSheet(sheet, &error);
    ASSERT_TRUE(StringT::CustomTranslation) << error;
    StringT::language = StringT::Language::CUSTOM;

    int families = 0;
    for (auto& family : TextFamilies::All()) {
        ASSERT_TRUE(family->Load(LocalisationSettings::ContentFolder(), &error)) << family->Name() << ": " << error;
        int custom = 0, english = 0;
        for (const StringT* s : family->TableTexts()) {
            if (s->EN.empty()) continue;
            if (left.count(s->ID)) {
                EXPECT_EQ(s->Get(), s->EN) << family->Name() << " " << s->ID;
                ++english;
            } else {
                EXPECT_EQ(s->Get(), "~" + s->EN) << family->Name() << " " << s->ID << " at " << s->categoryID << "/" << s->internalID;
                ++custom;
            }
        }
        EXPECT_GT(custom, 0) << family->Name() << " is in the sheet";
        EXPECT_LE(english, 1) << family->Name();
        ++families;
    }
    EXPECT_EQ(families, 9);
    // A lookup that lands on a row with another ID sets this flag, so false means that positions
    // and IDs agreed for the texts read above.
    EXPECT_FALSE(StringT::CustomTranslation->notUpdated) << "every text found its row";

    // What the game reads at run time takes them too.
    engine::Resources::SetRoot(LocalisationSettings::ContentFolder());
    const auto lines = DeepForestLines::Load();
    ASSERT_GT(lines.hikingLines.size(), 1u);
    EXPECT_EQ(lines.hikingLines[1].Get(), "~" + lines.hikingLines[1].EN);
    ActivityNames::Reset();
    EXPECT_EQ(ActivityNames::Get("PotteringAroundTheHouse", "x"), "~Pottering around the house");
    ActivityNames::Reset();
}
