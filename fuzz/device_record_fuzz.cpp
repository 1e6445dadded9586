// The per-device record of the maker's database: any bytes either read as sections of texts or
// change nothing, and a record never reaches the game's own preferences.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "fuzz/fuzz_support.h"
#include "online/analytics_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        fuzz::Quiet();
        engine::files::SetDataFolder(fuzz::Scratch());
        engine::files::SetDurableWrites(false);
        return true;
    }();
    (void)ready;
    engine::PlayerPrefs::DeleteAll();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool read = AnalyticsManager::Instance().ApplyDeviceRecord(text);
    for (const auto& [key, value] : engine::PlayerPrefs::All()) {
        if (!read) std::abort();
        if (key.rfind("UserProperty_", 0) != 0 && key != "deviceUniqueIdentifier") std::abort();
    }
    return 0;
}
