// An exported game is a file a player carries between computers: any bytes must be refused with
// a reason or read whole, never crash, and a game that reads exports back to a file that reads
// the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "fuzz/fuzz_support.h"
#include "engine/io/binary.h"
#include "persistence/save_transfer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto record = SaveTransfer::ReadExport(text, &error)) {
        const auto made = engine::DateTime::FromYMD(2026, 12, 22, 10, 0);
        auto again = SaveTransfer::ReadExport(SaveTransfer::ExportText(*record, made), &error);
        if (!again || !engine::RecordEqual(*again, *record)) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    fuzz::Forget();
    return 0;
}
