#pragma once
#include <memory>
#include <vector>

#include "localisation/string_t.h"

class TextFamily;

// What the deep-forest interlude card says, in every language: content/data/deep_forest_lines.json.
// The lines are kept out of the world scene, which the art scripts remake, so that their
// translations are never lost to a remake. The last eating line is the lollipop's own.
struct DeepForestLines {
    std::vector<StringT> hikingLines, eatingLines, tiredLines, faintLines;
    template <class V> void Fields(V& v) {
        v("hikingLines", hikingLines);
        v("eatingLines", eatingLines);
        v("tiredLines", tiredLines);
        v("faintLines", faintLines);
    }
    static constexpr const char* ResourcePath = "data/deep_forest_lines.json";

    // The shipped lines (empty lists, logged, when the file does not read).
    static DeepForestLines Load();
};

// The "forest" family: table "/forestLocalisation.json", compiled into category 6.
std::unique_ptr<TextFamily> MakeForestTextFamily();
