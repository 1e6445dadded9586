// Transfer codes are pasted by players from chat programs and mail: any text must be refused with
// a reason or read whole, never crash; a code that reads builds a game, and that game's own code
// reads back to the same progress.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "fuzz/fuzz_support.h"
#include "engine/io/resources.h"
#include "items/pilco_item_data.h"
#include "persistence/simple_save.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    engine::Resources::SetRoot(PILCO_SOURCE_CONTENT);
    PilcoItemData::Instance();
    return 0;
}

namespace {
void Check(std::string_view text) {
    const auto now = engine::DateTime::FromYMD(2026, 12, 22, 10, 0);
    SimpleSave::Limits limits;
    limits.itemCount = PilcoItemData::Instance()->Count();
    const auto decoded = SimpleSave::Decrypt(text, limits, now);
    if (decoded.ok() != decoded.code.has_value()) std::abort();
    if (decoded.ok()) {
        const auto game = decoded.code->GetSave(now, nullptr);
        const auto code = SimpleSave(game, now).Encrypt();
        if (!code) std::abort();
        const auto again = SimpleSave::Decrypt(*code, limits, now);
        if (!again.ok()) std::abort();
        if (SimpleSave::DecryptNum(again.code->c) != SimpleSave::DecryptNum(decoded.code->c)) std::abort();
        if (again.code->d.size() != decoded.code->d.size() || again.code->o.size() != decoded.code->o.size() ||
            again.code->f.size() != decoded.code->f.size() || again.code->g.size() != decoded.code->g.size())
            std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(text);
    // The same text with a checksum that fits, so that what lies behind the checksum (the
    // record's shape, its values, its limits) is reached too.
    if (const auto closing = text.find('}'); closing != std::string_view::npos)
        Check(SimpleSave::Seal(text.substr(0, closing + 1)));
    fuzz::Forget();
    return 0;
}
