// The command line's readers: clock texts (--clock, --from), whole numbers (backup numbers and
// the like) and the argument reader itself. The first byte picks one. Any text is read or
// refused with a message; what reads is what its own written form names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/tools/cli.h"
#include "engine/time/date_time.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0: {
            const auto t = engine::DateTime::Parse(text);
            if (!t) break;
            if (t->Ticks() < 0 || t->Ticks() > engine::DateTime::MaxTicks) std::abort();
            const auto again = engine::DateTime::Parse(t->ToString());
            if (!again || *again != *t) std::abort();
            break;
        }
        case 1: {
            const auto n = cli::WholeNumber(text, 1, 99999);
            if (n && (std::to_string(*n).size() > text.size() || *n < 1 || *n > 99999)) std::abort();
            break;
        }
        default: {
            std::vector<std::string> words;
            for (auto w : fuzz::Parts(data + 1, size - 1, 16)) words.emplace_back(w);
            cli::Args args(words, "timelapse");
            (void)args.Help();
            const auto from = cli::ClockValue(args, "--from");
            const auto clock = cli::ClockValue(args, "--clock");
            for (const auto& t : {from, clock})
                if (t && (*t < engine::DateTime::EarliestClock() || *t > engine::DateTime::LatestClock())) std::abort();
            if (auto days = args.Take("--days")) (void)cli::WholeNumber(*days, 1, 3650);
            (void)args.Flag("--quiet");
            while (args.Positional()) {
            }
            const bool ok = args.Finish();
            if (!ok && args.Error().empty()) std::abort();
            break;
        }
    }
    return 0;
}
