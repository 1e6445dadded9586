// Outside input of the fishing: a spot's file as the content delivers it (data/fish/<spot>.json)
// and the kinds caught that a stored game brings back. The rod, the fish book and `pilco fish`
// read them: none may crash or hang, whatever hours, places and day numbers they carry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "collections/fishing_diary.h"
#include "collections/fishing_script.h"
#include "engine/io/json.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The second part is the record's catches, read straight from the input.
    static const char* const kFiles[] = {"data/fish/lake.json", "records/fish.json"};
    const auto parts = fuzz::ContentFromInput(data, size, kFiles);
    std::string error;
    const auto spot = FishingTypes::FishingSpot::LoadResource(kFiles[0], &error);
    std::vector<FishingTypes::FishSave> caught;
    if (parts.size() > 1 && !engine::FromJson(parts[1], caught)) caught.clear();
    if (spot) {
        (void)FishingTypes::RarityOfDraw(static_cast<float>(spot->percentage));
        for (const auto& f : spot->fishes) {
            (void)f.GetRarity();
            for (int hour = 0; hour < 24; ++hour) (void)f.InSeason(hour);
            const FishingDiary::FishData page{f.itemNum, f.timings, spot->location};
            const FishingTypes::FishSave* first = nullptr;
            for (const auto& c : caught)
                if (c.item == f.itemNum) first = &c;
            (void)FishingDiary::Description(page, first);
            (void)FishingDiary::Description(page, nullptr);
        }
    }
    // A catch the spot does not offer is still written up from its day number alone.
    for (const auto& c : caught) (void)FishingDiary::Description({c.item, {}, 0}, &c);
    fuzz::Forget();
    return 0;
}
