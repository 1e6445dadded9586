/*
 * Matches activities and hours to diary entries, reads the catalogue from JSON, and turns saved
 * records into the entries and totals to show. An entry's place in the list is its number, which
 * the text IDs, the lookups and the saved records all share. ShownEntries filters the records
 * first, and CountTotals relies on that filtering.
 */
#include "collections/diary_types.h"

#include <set>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/resources.h"

bool DiaryTypes::Diary::Fits(Criteria criteria, int hour) {
    // Both ends count as day: 7 and 18 are day, 6 and 19 are night.
    const bool day = hour >= 7 && hour <= 18;
    switch (criteria) {
        case Criteria::Both: return true;
        case Criteria::Day: return day;
        case Criteria::Night: return !day;
    }
    return false;
}

// Looks for one hour that suits both the criteria and a timing; an empty timing list leaves the
// hours unrestricted.
bool DiaryTypes::Diary::CanRunIn(const std::vector<CubicleSleepTimeTypes::Timing>& activityHours, Criteria criteria) {
    for (int h = 0; h < 24; ++h) {
        if (!Fits(criteria, h)) continue;
        if (activityHours.empty()) return true;
        for (const auto& t : activityHours)
            if (t.Check(h)) return true;
    }
    return false;
}

// Overwrites the IDs by position, so moving an entry gives it another entry's translations.
void DiaryTypes::DiaryList::SetDiaryIDs() {
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].name.ID = "DIARY_TITLE_" + std::to_string(i);
        list[i].diaryDescription.ID = "DIARY_BODY_" + std::to_string(i);
    }
}

int DiaryTypes::DiaryList::EarnableAt(int activityNum, int hour) const {
    // Without this, a negative argument would match entries whose own activityNumber is the same
    // negative value.
    if (activityNum < 0) return -1;
    // The first fit wins. If a Day entry at place 4 and a Night entry at place 9 share an
    // activity, hour 20 returns 9.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].activityNumber == activityNum && list[i].Fits(hour)) return static_cast<int>(i);
    return -1;
}

// Ignores the hour, so the same pair returns 4 even at night.
int DiaryTypes::DiaryList::GetDiaryNumFromActivity(int activityNum) const {
    if (activityNum < 0) return -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].activityNumber == activityNum) return static_cast<int>(i);
    return -1;
}

std::optional<DiaryTypes::DiaryList> DiaryTypes::DiaryList::LoadFile(const std::string& path, std::string* error) {
    const auto text = engine::files::ReadFile(path);
    if (!text) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    DiaryList out;
    std::string why;
    if (!engine::FromJson(*text, out, &why)) {
        if (error) *error = path + ": " + why;
        return std::nullopt;
    }
    out.SetDiaryIDs();
    return out;
}

std::optional<DiaryTypes::DiaryList> DiaryTypes::DiaryList::LoadResource(std::string* error) {
    // An exception while finding the path becomes the same empty result and message that LoadFile
    // gives.
    try {
        return LoadFile(engine::Resources::PathOf(ResourcePath).string(), error);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// The result points into the saves, so it must not outlive them or a change to that vector.
DiaryTypes::Shown DiaryTypes::ShownEntries(const DiaryList& catalogue, const std::vector<DiarySave>* saves) {
    Shown out;
    if (!saves) return out;
    std::set<int> seen;
    out.entries.reserve(saves->size());
    for (const auto& s : *saves) {
        // Checked before repeats: records 3, 99, 3, 99 with no entry 99 give one shown, one repeat
        // and two outside.
        if (!catalogue.Contains(s.diaryNumber)) {
            ++out.outsideCatalogue;
            continue;
        }
        if (!seen.insert(s.diaryNumber).second) {
            ++out.repeats;
            continue;
        }
        out.entries.push_back(&s);
    }
    return out;
}

DiaryTypes::Totals DiaryTypes::CountTotals(const DiaryList& catalogue, const Shown& shown) {
    Totals t;
    for (const auto& d : catalogue.list) {
        if (d.clubMoon) ++t.allCM;
        else ++t.all;
    }
    for (const DiarySave* s : shown.entries) {
        // Indexed unchecked, so shown must come from ShownEntries with this same catalogue.
        if (catalogue.list[static_cast<std::size_t>(s->diaryNumber)].clubMoon) ++t.earnedCM;
        else ++t.earned;
    }
    return t;
}

// Numbers are not padded: 5 March 2021 is 3/5/2021 for EN and 5/3/2021 for FR.
std::string DiaryTypes::DiaryDate(engine::DateTime date, Language language) {
    return InDateOrder(std::to_string(date.Day()), std::to_string(date.Month()), std::to_string(date.Year()), language);
}

std::string DiaryTypes::InDateOrder(std::string_view day, std::string_view month, std::string_view year,
                                    Language language) {
    auto join = [](std::string_view a, std::string_view b, std::string_view c) {
        return std::string(a) + "/" + std::string(b) + "/" + std::string(c);
    };
    switch (language) {
        case Language::SP:
        case Language::FR:
        case Language::ptBR:
        case Language::RU:
        case Language::ITA:
        case Language::THAI:
        case Language::MY: return join(day, month, year);
        case Language::CNSimplified:
        case Language::CNTaiwan:
        case Language::JPN:
        case Language::GER:
        case Language::KOR: return join(year, month, day);
        case Language::EN:
        case Language::CUSTOM: break;
    }
    return join(month, day, year);
}

// The first set naming the language wins, otherwise the front set serves as default; null comes
// back only for an empty list.
const DiaryTypes::FontChanges* DiaryTypes::GetFontChanges(const std::vector<FontChanges>& changes, Language language) {
    for (const auto& c : changes)
        for (Language l : c.languages)
            if (l == language) return &c;
    return changes.empty() ? nullptr : &changes.front();
}
