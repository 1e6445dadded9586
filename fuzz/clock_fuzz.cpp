// The clock of the command line (--clock, --from): any text is a date-time or refused, and one
// that reads is the moment its own text form names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/time/date_time.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto t = engine::DateTime::Parse(text);
    if (!t) return 0;
    if (t->Ticks() < 0 || t->Ticks() > engine::DateTime::MaxTicks) std::abort();
    const auto again = engine::DateTime::Parse(t->ToString());
    if (!again || *again != *t) std::abort();
    return 0;
}
