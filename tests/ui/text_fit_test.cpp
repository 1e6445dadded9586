/*
 * Checks the search for a font size at which a text fits its box, first against a made-up measure
 * and then against the texts of the shipped world. The first test gives FitFontSize a lambda whose
 * results can be worked out by hand. The second starts the world, goes through its UIText
 * components once per language, and measures each text in the font that its entry in the table
 * selects. The display language is a static that outlives the test, so it is set back to English
 * after the loop.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/text_fit.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "localisation/interface_texts.h"
#include "localisation/localisation_helper.h"
#include "tests/support/world_fixture.h"
#include "ui/ui_text.h"

const InterfaceTexts* LoadedInterfaceTexts();

TEST(TextFit, ShrinksStepByStepToTheFloor) {
    // A text 30 pixels a line, two lines below size 40, three above; as wide as its size times 4.
    auto extent = [](int size) { return engine::TextExtent{size * 4, size > 40 ? 90 : size > 30 ? 60 : 30}; };
    // At 48 the measure gives 192 by 90, which lies inside 200 by 100, so nothing has to shrink.
    EXPECT_EQ(engine::FitFontSize(48, 200, 100, extent), 48) << "fits as it is";
    // A height of 60 rules out the three-line sizes above 40. The lower bound on the next line
    // catches a search that shrinks further than it must.
    EXPECT_LE(engine::FitFontSize(48, 200, 60, extent), 40);
    EXPECT_GT(engine::FitFontSize(48, 200, 60, extent), 30);
    // 37 times 4 is 148 and fits a width of 150, while 38 would need 152.
    EXPECT_LE(engine::FitFontSize(48, 150, 100, extent), 37) << "a word wider than the box";
    // The measure is never lower than 30, so no size fits a height of 10 and the answer is the
    // floor, a share of the size asked for.
    EXPECT_EQ(engine::FitFontSize(48, 200, 10, extent), static_cast<int>(std::lround(48 * engine::kSmallestFitShare)));
    EXPECT_LE(engine::FitFontSize(48, 150, 0, extent), 37) << "a box without height is fitted to its width";
    EXPECT_EQ(engine::FitFontSize(48, 0, 0, extent), 48) << "a box without a size asks for nothing";
}

namespace {

class ShippedTextFitTest : public testsupport::GameWorldTest {};

// Every interface text of the world, in every language (English where a translation is
// missing), at its box's size and font: every letter is in that font, and after fitting its
// wrapped lines stay inside its box.
TEST_F(ShippedTextFitTest, EveryInterfaceTextFitsItsBoxInEveryLanguage) {
    ASSERT_TRUE(StartShippedWorld());
    Frames(2);
    const InterfaceTexts* texts = LoadedInterfaceTexts();
    ASSERT_NE(texts, nullptr);
    LocalisationHelper fonts;
    ASSERT_TRUE(fonts.LoadFontSwitches());
    int checked = 0, shrunk = 0;
    std::string longest;
    for (int l = 0; l < StringT::BuiltInLanguageCount; ++l) {
        // The same index is cast to this enum and to StringT's below, so both must list the
        // languages in the same order. It is set before GetFontSwitch, which is not told the
        // language by its caller.
        LocalisationHelper::language = static_cast<LocalisationHelper::Language>(l);
        const auto& sw = fonts.GetFontSwitch();
        for (UIText* u : world->FindObjectsOfType<UIText>(true)) {
            const auto* s = texts->Find(u->id);
            engine::TextBox* box = u->Box();
            auto* rt = u->GetComponent<engine::RectTransform>();
            if (!s || !box || !rt) continue;
            const std::string& text = s->text.Text(static_cast<StringT::Language>(l)).empty()
                                          ? s->text.EN
                                          : s->text.Text(static_cast<StringT::Language>(l));
            if (text.empty()) continue;
            const auto r = engine::RectTransform::ToSurface(rt->screenRect());
            if (r.w < 1) continue;
            // A string that does not switch fonts is drawn in its box's own font.
            const LocalisationHelper::Font own{box->font, box->faceIndex};
            // 1, 2 and 3 pick one of the language's switched fonts; any other value falls to the
            // box's own.
            const LocalisationHelper::Font* f = s->useFontSwitch == 1   ? &sw.defaultFont
                                                : s->useFontSwitch == 2 ? &sw.altFont
                                                : s->useFontSwitch == 3 ? &sw.altFont2
                                                                        : &own;
            for (char32_t cp : engine::MissingGlyphs(f->file, f->faceIndex, text))
                ADD_FAILURE() << u->gameObject()->path() << " " << LanguageMember(static_cast<StringT::Language>(l)) << " (" << u->id
                              << "): U+" << std::hex << static_cast<unsigned>(cp) << std::dec << " is not in " << f->file;
            const auto* canvas = u->gameObject()->GetComponentInParent<engine::Canvas>();
            // The box was converted to surface pixels, so the font size has to follow: 20 at a
            // canvas scale of 1.5 is fitted as 30.
            const int size = static_cast<int>(std::lround(box->fontSize * (canvas ? canvas->scaleFactor() : 1.0f)));
            auto extent = [&](int at) { return engine::WrappedTextExtent(f->file, f->faceIndex, at, text, static_cast<int>(r.w)); };
            const int fitted = engine::FitFontSize(size, r.w, r.h, extent);
            ++checked;
            if (fitted < size) {
                ++shrunk;
                // Despite its name, the string keeps the first German or Russian text that shrank.
                // The check after the loop only needs to know that there was one.
                if (l == static_cast<int>(StringT::Language::GER) || l == static_cast<int>(StringT::Language::RU))
                    if (longest.empty()) longest = u->gameObject()->path() + " in " + LanguageMember(static_cast<StringT::Language>(l));
            }
            // A box too small even at the floor is a layout fault to mend in the scene.
            const auto e = extent(fitted);
            // Two pixels of slack are allowed each way. A box less than a pixel high is judged by
            // its width alone.
            EXPECT_TRUE((r.h < 1 || e.h <= r.h + 2) && e.w <= r.w + 2) << u->gameObject()->path() << " " << LanguageMember(static_cast<StringT::Language>(l))
                                                     << ": \"" << text << "\" at " << fitted << " px is " << e.w << "x" << e.h << " in " << r.w << "x" << r.h;
        }
    }
    LocalisationHelper::language = LocalisationHelper::Language::EN;
    // Skipped components are not counted, so this keeps the test from passing when it has found
    // next to nothing to measure.
    EXPECT_GT(checked, 1000);
    EXPECT_FALSE(longest.empty()) << "the shipped German and Russian run longer than some boxes";
    std::printf("%d interface texts checked, %d drawn smaller to fit (first in German or Russian: %s)\n", checked, shrunk,
                longest.c_str());
}

}  // namespace
