/*
 * Checks that the fonts chosen for a language can draw the texts shown in it. For each family and
 * built-in language, the main test finds the font switch, picks fonts from it by the family's name
 * and asks engine::MissingGlyphs what each face lacks. Gaps are collected and reported after the
 * loops, so one run shows many of them, with Hex and Utf8 making the code points readable. Two
 * small tests pin down CodePoints and MissingGlyphs on their own.
 */
#include <cstdio>
#include <set>

#include <gtest/gtest.h>

#include "engine/io/json.h"
#include "engine/render/text_fit.h"
#include "localisation/localisation_helper.h"
#include "tests/support/localisation_fixture.h"

namespace {

// Pads to four digits, so U'a' gives U+0061. The longest result, "U+" with eight digits and the
// closing zero, takes 11 of the 16 bytes.
std::string Hex(char32_t cp) {
    char out[16];
    std::snprintf(out, sizeof out, "U+%04X", static_cast<unsigned>(cp));
    return out;
}

// Expects a valid code point and picks one to four bytes by its size. U+30D4 takes the three-byte
// branch: 0xE0 | 3, 0x80 | 0x03, 0x80 | 0x14, which is E3 83 94.
std::string Utf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) s += static_cast<char>(cp);
    else if (cp < 0x800) s += {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    else if (cp < 0x10000)
        s += {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
    else
        s += {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
              static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
    return s;
}

}  // namespace

TEST(GlyphCoverage, CodePointsOfATextWithAnInvalidByte) {
    // The byte FF can't occur in UTF-8. It comes back as U+FFFD, the replacement character,
    // instead of being dropped or ending the text.
    EXPECT_EQ(engine::CodePoints("aé木\xff"), (std::vector<char32_t>{U'a', U'é', U'木', 0xFFFD}));
}

// Every text of every family, in every language as the player reads it (English where the
// translation is missing), drawn with the fonts that language uses: each code point must be in
// the font, or the player sees an empty box. The diary draws in its own font, the loading
// screen's texts in the title font; the rest in the language's default font.
class GlyphCoverageTest : public LocalisationTest {};

TEST_F(GlyphCoverageTest, EveryFamilyInEveryLanguageIsInItsFonts) {
    LocalisationHelper::FontSwitches switches;
    std::string error;
    ASSERT_TRUE(engine::FromJson(*engine::files::ReadFile(LocalisationHelper::FontSwitchesPath()), switches, &error)) << error;
    ASSERT_FALSE(switches.fontSwitches.empty());
    // Falls back to the first entry when no entry lists the language, which is why the list was
    // checked not to be empty. The result refers into switches, and the font pointers below rely
    // on that list staying unchanged.
    auto switchFor = [&](int lang) -> const LocalisationHelper::FontSwitch& {
        for (const auto& s : switches.fontSwitches)
            for (auto l : s.lang)
                if (static_cast<int>(l) == lang) return s;
        return switches.fontSwitches.front();
    };

    std::vector<std::string> problems;
    std::set<std::string> fontsUsed;
    int checked = 0;
    for (auto& family : TextFamilies::All()) {
        ASSERT_TRUE(family->Load(LocalisationSettings::ContentFolder(), &error)) << family->Name() << ": " << error;
        for (int l = 0; l < StringT::BuiltInLanguageCount; ++l) {
            const auto& sw = switchFor(l);
            std::vector<const LocalisationHelper::Font*> fonts;
            if (family->Name() == "diary") fonts = {&sw.altFont2};
            else if (family->Name() == "ui") fonts = {&sw.defaultFont, &sw.altFont};
            else fonts = {&sw.defaultFont};
            for (const StringT* s : family->TableTexts()) {
                const std::string& shown = s->Text(static_cast<StringT::Language>(l)).empty()
                                               ? s->EN
                                               : s->Text(static_cast<StringT::Language>(l));
                if (shown.empty()) continue;
                ++checked;
                for (const auto* font : fonts) {
                    // Several faces can share one collection file, so the face index is part of
                    // the key; the file name alone would count them as one font.
                    fontsUsed.insert(font->file + "#" + std::to_string(font->faceIndex));
                    std::string why;
                    const auto missing = engine::MissingGlyphs(font->file, font->faceIndex, shown, &why);
                    // Stops on a font error, because an empty list of missing glyphs would
                    // otherwise look like full coverage.
                    ASSERT_TRUE(why.empty()) << why;
                    for (char32_t cp : missing)
                        problems.push_back(family->Name() + " " + s->ID + " " + LanguageMember(static_cast<StringT::Language>(l)) +
                                           ": " + Hex(cp) + " '" + Utf8(cp) + "' is not in " + font->file + " (face " +
                                           std::to_string(font->faceIndex) + ")");
                }
            }
        }
    }
    // Guards against an empty pass: with no texts loaded there would be no problems either.
    EXPECT_GT(checked, 20000);
    EXPECT_GE(fontsUsed.size(), 8u) << "Thai and the four Chinese, Japanese and Korean faces are among them";
    // Prints at most 40 gaps one by one; the check after it gives the full number.
    for (std::size_t i = 0; i < problems.size() && i < 40; ++i) ADD_FAILURE() << problems[i];
    EXPECT_TRUE(problems.empty()) << problems.size() << " missing glyphs";
}

TEST(GlyphCoverage, AMissingGlyphIsNamed) {
    // Loma, the Thai face, has no kana.
    const auto missing = engine::MissingGlyphs("/usr/share/fonts/truetype/tlwg/Loma.ttf", 0, "ก\nกา ピ");
    // The Thai letters, the line feed and the space are not reported, so a line break in a text
    // doesn't count as a missing glyph.
    EXPECT_EQ(missing, (std::vector<char32_t>{U'ピ'}));
}
