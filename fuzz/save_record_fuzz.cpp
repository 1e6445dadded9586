// Stored records come from disk, the preferences and the cloud: any bytes at all must be
// refused or read, never crash, and whatever reads must write back and read again the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/save_record.h"
#include "engine/io/binary.h"
#include "engine/io/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    using Save = GameManagerTypes::Save;

    Save fromJson;
    if (engine::FromJson(bytes, fromJson)) {
        Save again;
        if (!engine::FromJson(engine::ToJson(fromJson), again)) std::abort();
        if (engine::ToJson(again) != engine::ToJson(fromJson)) std::abort();
    }

    Save fromBinary;
    if (engine::FromBinary(bytes, fromBinary)) {
        Save again;
        if (!engine::FromBinary(engine::ToBinary(fromBinary), again)) std::abort();
        if (!engine::RecordEqual(again, fromBinary)) std::abort();
    }
    return 0;
}
