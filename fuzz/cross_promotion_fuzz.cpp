// The maker's list of games arrives from the web: any reply must either read as a list of games,
// each with a web store link, or be refused with a reason; a list that reads keeps its colours
// readable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "online/cross_promotion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (fuzz::Quiet(), true);
    (void)ready;
    std::string why;
    const auto games = CrossPromotionState::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &why);
    if (!games) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (games->size() > CrossPromotionState::kMostGames) std::abort();
    for (const auto& g : *games) {
        if (g.androidLink.rfind("http", 0) != 0) std::abort();
        (void)g.ColorBG();
        (void)g.ColorFG();
    }
    return 0;
}
