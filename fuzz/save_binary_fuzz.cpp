// The binary copy's contents behind a correct header: the bytes become the body, the header
// gets their length and checksum, so every input reaches the field reader instead of stopping
// at the checksum. Whatever reads must write back and read again the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/save_record.h"
#include "engine/io/binary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine::binary_detail;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::string file(kMagic, 4);
    const std::uint16_t version = kVersion, reserved = 0;
    const auto length = static_cast<std::uint32_t>(body.size());
    const std::uint32_t crc = Crc32(body);
    file.append(reinterpret_cast<const char*>(&version), 2);
    file.append(reinterpret_cast<const char*>(&reserved), 2);
    file.append(reinterpret_cast<const char*>(&length), 4);
    file.append(reinterpret_cast<const char*>(&crc), 4);
    file.append(body);

    GameManagerTypes::Save save;
    if (!engine::FromBinary(file, save)) return 0;
    GameManagerTypes::Save again;
    if (!engine::FromBinary(engine::ToBinary(save), again)) std::abort();
    if (!engine::RecordEqual(again, save)) std::abort();
    // The JSON form of whatever the binary held must read back too: both copies hold one record.
    GameManagerTypes::Save viaJson;
    if (!engine::FromJson(engine::ToJson(save), viaJson)) std::abort();
    return 0;
}
