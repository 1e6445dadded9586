#pragma once
#include <memory>
#include <string>
#include <vector>

#include "localisation/string_t.h"

class TextFamily;

// The names of Pilco's activities as the player reads them ("Curling up at home for the
// evening"), in every language: content/data/activity_names.json, one text per activity of the
// activity table by its activityName. The English comes from the table's displayName; the
// translators' table is "/activitiesLocalisation.json".
struct ActivityNames {
    std::vector<StringT> names;
    template <class V> void Fields(V& v) { v("names", names); }

    static constexpr const char* ResourcePath = "data/activity_names.json";
    static std::string IdOf(const std::string& activityName) { return "ACTIVITY_" + activityName; }

    // The name in the display language; the table's own English when the list lacks it.
    static std::string Get(const std::string& activityName, const std::string& displayName);
    // Forgets the loaded list (tests, a pull that rewrote it).
    static void Reset();
};

std::unique_ptr<TextFamily> MakeActivityTextFamily();
