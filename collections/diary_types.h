#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "collections/diary_save.h"
#include "scenes/sleep_save.h"
#include "engine/core/ref.h"
#include "engine/time/date_time.h"
#include "localisation/language.h"
#include "localisation/string_t.h"

namespace engine {
class Object;
}

// The diary's catalogue and the rules that read it without any page on screen: which entry an
// activity earns at an hour, the totals, the dates as each language writes them. The page
// (DiaryPage), the command line, the content check and the benchmarks share them.
struct DiaryTypes : DiaryPageTypes {
    using Language = LocalisationHelperTypes::Language;

    // One possible entry; its place in the catalogue is its diary number.
    struct Diary {
        enum class Criteria { Day = 0, Night = 1, Both = 2 };

        StringT name;              // "DIARY_TITLE_" + number
        StringT diaryDescription;  // "DIARY_BODY_" + number
        // The activity that earns it when it starts; -1 for the entries a scene event grants.
        int activityNumber = -1;
        Criteria _criteria = Criteria::Both;
        std::string photoID;  // the picture "art/DiaryEntries/<photoID>.svg"
        bool clubMoon = false;    // the Divo Vuvu set, counted on its own
        bool eventDiary = false;  // a timed event's entry
        // The entry's slot in the page's list, made when it is first listed.
        engine::Ref<engine::Object> listItem;

        // Day is 07:00 to 18:59, Night 19:00 to 06:59.
        static bool Fits(Criteria criteria, int hour);
        // Whether an activity with these hours (none: any hour) can run in that part of the day.
        static bool CanRunIn(const std::vector<CubicleSleepTimeTypes::Timing>& activityHours, Criteria criteria);
        bool Fits(int hour) const { return Fits(_criteria, hour); }

        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("diaryDescription", diaryDescription);
            v("activityNumber", activityNumber);
            v("_criteria", _criteria);
            v("photoID", photoID);
            v("clubMoon", clubMoon);
            v("eventDiary", eventDiary);
        }
    };

    // The catalogue (content/data/diary.json); the index is the diary number.
    struct DiaryList {
        std::vector<Diary> list;

        int Count() const { return static_cast<int>(list.size()); }
        bool Contains(int n) const { return n >= 0 && n < Count(); }
        const Diary* At(int n) const { return Contains(n) ? &list[static_cast<std::size_t>(n)] : nullptr; }
        Diary* At(int n) { return Contains(n) ? &list[static_cast<std::size_t>(n)] : nullptr; }

        // Every entry's text IDs from its number: numbers are what records keep.
        void SetDiaryIDs();
        // The first entry of this activity whose criteria fit the hour; -1 when none (or for a
        // negative activity).
        int EarnableAt(int activityNum, int hour) const;
        // The first diary number whose activity is this one; -1 when none or when negative.
        int GetDiaryNumFromActivity(int activityNum) const;

        template <class V>
        void Fields(V& v) {
            v("list", list);
        }

        static constexpr const char* ResourcePath = "data/diary.json";
        // Reads a catalogue file; none (with `error`) when it does not read.
        static std::optional<DiaryList> LoadFile(const std::string& path, std::string* error = nullptr);
        static std::optional<DiaryList> LoadResource(std::string* error = nullptr);
    };

    // The title and body sizes of the entries in some languages.
    struct FontChanges {
        std::vector<Language> languages;
        int titleFontSize = 56;
        int bodyFontSize = 40;
        float lineSpacing = 1;

        template <class V>
        void Fields(V& v) {
            v("languages", languages);
            v("titleFontSize", titleFontSize);
            v("bodyFontSize", bodyFontSize);
            v("lineSpacing", lineSpacing);
        }
    };

    // What the page shows of a record: each earned entry of the catalogue once, in earned
    // order. Entries whose number the catalogue does not have, and repeats, stay in the record
    // (the save store counts them) but not here.
    struct Shown {
        std::vector<const DiarySave*> entries;
        int outsideCatalogue = 0;
        int repeats = 0;
    };
    static Shown ShownEntries(const DiaryList& catalogue, const std::vector<DiarySave>* saves);

    // "p/P" and "q/Q": the entries outside the Divo Vuvu set are counted from 2.
    struct Totals {
        int earned = 2, all = 2;      // p, P
        int earnedCM = 0, allCM = 0;  // q, Q
        std::string Main() const { return std::to_string(earned) + "/" + std::to_string(all); }
        std::string ClubMoon() const { return std::to_string(earnedCM) + "/" + std::to_string(allCM); }
    };
    static Totals CountTotals(const DiaryList& catalogue, const Shown& shown);

    // The date's numbers without leading zeros, in the order the language writes them.
    static std::string DiaryDate(engine::DateTime date, Language language);
    // Day, month and year joined with "/" in the order the language writes them.
    static std::string InDateOrder(std::string_view day, std::string_view month, std::string_view year,
                                   Language language);
    // The settings of the first entry naming the language, else the first entry; none when empty.
    static const FontChanges* GetFontChanges(const std::vector<FontChanges>& changes, Language language);
};
