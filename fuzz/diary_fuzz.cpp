// Outside input of the diary: the catalogue a writer edits (data/diary.json) and the earned
// entries a stored game brings back. The page, the calendar and `pilco diary` read both: none
// may crash, hang or index past what the catalogue holds, whatever numbers and dates they carry.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "collections/diary_types.h"
#include "engine/io/json.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The second part is the stored entries, read straight from the input.
    static const char* const kFiles[] = {"data/diary.json", "records/diary.json"};
    const auto parts = fuzz::ContentFromInput(data, size, kFiles);
    std::string error;
    auto catalogue = DiaryTypes::DiaryList::LoadResource(&error);
    if (!catalogue) catalogue = DiaryTypes::DiaryList{};
    std::vector<DiaryTypes::DiarySave> saves;
    if (parts.size() > 1 && !engine::FromJson(parts[1], saves)) saves.clear();
    // What loading a game does: the dates come back from the day numbers kept in the record.
    for (auto& s : saves) s.dateAchieved = engine::DateTime::FromOADate(s.dateAchievedOA);
    const auto shown = DiaryTypes::ShownEntries(*catalogue, &saves);
    const auto totals = DiaryTypes::CountTotals(*catalogue, shown);
    (void)totals.Main();
    (void)totals.ClubMoon();
    for (const DiaryTypes::DiarySave* s : shown.entries) {
        const auto* d = catalogue->At(s->diaryNumber);
        if (!d) __builtin_trap();  // a shown entry is always in the catalogue
        for (int l = 0; l <= static_cast<int>(DiaryTypes::Language::CUSTOM); ++l)
            (void)DiaryTypes::DiaryDate(s->dateAchieved, static_cast<DiaryTypes::Language>(l));
        (void)d->Fits(s->dateAchieved.Hour());
        if (!saves.empty()) (void)std::trunc((s->dateAchieved - saves.front().dateAchieved).TotalDays());
    }
    for (const auto& d : catalogue->list) {
        for (int hour = 0; hour < 24; ++hour) {
            const int n = catalogue->EarnableAt(d.activityNumber, hour);
            if (n != -1 && !catalogue->Contains(n)) __builtin_trap();
        }
        const int n = catalogue->GetDiaryNumFromActivity(d.activityNumber);
        if (n != -1 && !catalogue->Contains(n)) __builtin_trap();
        (void)DiaryTypes::Diary::CanRunIn({}, d._criteria);
    }
    fuzz::Forget();
    return 0;
}
