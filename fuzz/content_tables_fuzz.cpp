// The tables the game reads at start-up outside the scenes: interface texts, font switches, the
// compiled text list and the item catalogue. The first byte picks the table; any text is read
// or refused whole, and what reads writes back and reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/io/json.h"
#include "fuzz/fuzz_support.h"
#include "items/pilco_item_data.h"
#include "localisation/interface_texts.h"
#include "localisation/localisation_helper.h"

namespace {
template <class T>
T* RoundTrip(std::string_view text, T& value) {
    if (!engine::FromJson(text, value)) return nullptr;
    T again;
    if (!engine::FromJson(engine::ToJsonPretty(value), again)) std::abort();
    if (engine::ToJson(again) != engine::ToJson(value)) std::abort();
    return &value;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (fuzz::Quiet(), true);
    (void)ready;
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0: {
            InterfaceTexts t;
            if (RoundTrip(text, t))
                for (const auto& s : t.uiStrings) (void)t.Find(s.text.ID);
            break;
        }
        case 1: {
            LocalisationHelper::FontSwitches t;
            RoundTrip(text, t);
            break;
        }
        case 2: {
            LocalisationHelper::CompliedText t;
            RoundTrip(text, t);
            break;
        }
        default: {
            PilcoItemData items;
            if (RoundTrip(text, items)) {
                items.Reindex();
                for (int n = -1; n <= items.Count(); ++n) {
                    (void)items.At(n);
                    (void)items.GetItemName(n);
                    (void)items.SlugOf(n);
                }
                for (const auto& item : items.items) (void)items.GetItemNum(item.name.EN);
            }
            break;
        }
    }
    return 0;
}
