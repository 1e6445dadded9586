// The preferences file holds the record's copy, the language and the session count; any bytes
// at all must read as a store (or an empty one), and a store that read must write and read back
// the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        fuzz::Quiet();
        engine::files::SetDataFolder(fuzz::Scratch());
        // The scratch folder is in memory; waiting for a disk would only slow the search.
        engine::files::SetDurableWrites(false);
        return true;
    }();
    (void)ready;
    const auto file = fuzz::Scratch() / "prefs.json";
    fuzz::Write(file, std::string_view(reinterpret_cast<const char*>(data), size));
    engine::PlayerPrefs::Open(file);
    const auto read = engine::PlayerPrefs::All();
    for (const auto& [key, value] : read) {
        (void)engine::PlayerPrefs::GetInt(key);
        (void)engine::PlayerPrefs::GetFloat(key);
        (void)engine::PlayerPrefs::GetString(key);
    }
    engine::PlayerPrefs::SetInt("sessionCount", engine::PlayerPrefs::GetInt("sessionCount") + 1);
    if (!engine::PlayerPrefs::Save()) std::abort();
    engine::files::FlushWrites();
    const auto written = engine::PlayerPrefs::All();
    engine::PlayerPrefs::Open(file);
    if (engine::PlayerPrefs::All() != written) std::abort();
    engine::PlayerPrefs::DeleteAll();
    fuzz::Forget();
    return 0;
}
