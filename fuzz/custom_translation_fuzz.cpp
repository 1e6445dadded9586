// Outside input of the custom translation: the downloaded sheet, the stored
// "customTranslation.json", the address the player types and the spreadsheet host setting.
// None may crash, hang or read outside what it parsed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "fuzz/fuzz_support.h"
#include "localisation/custom_translation.h"
#include "localisation/localisation_settings.h"

namespace {
void Lookups(CustomTranslation& t, const std::string& seed) {
    // Marked first so a miss never writes the file.
    t.notUpdated = true;
    for (std::size_t i = 0; i + 1 < seed.size() && i < 64; i += 2) {
        StringT s;
        s.categoryID = static_cast<signed char>(seed[i]) % 12;
        s.internalID = static_cast<unsigned char>(seed[i + 1]) * 7;
        if (s.internalID < static_cast<int>(t.texts.size())) s.ID = t.texts[s.internalID].ID;
        (void)t.GetString(s);
        (void)t.TextPosition(s);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (engine::LogSink::Get().SetEcho(false), true);
    (void)quiet;
    if (size == 0) return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0: {
            auto routine = CustomTranslation::SplitLines(input);
            int guard = 0;
            while (!routine.Step(1 + data[0] % 15) && ++guard < 1 << 20) {
            }
            if (auto t = routine.translation()) {
                int total = 0;
                for (int c : t->categoryCount) total += c;
                if (total != static_cast<int>(t->texts.size())) __builtin_trap();
                Lookups(*t, input);
                std::string error;
                auto back = CustomTranslation::FromJsonText(engine::ToJson(*t), &error);
                if (!back || back->texts != t->texts) __builtin_trap();
            }
            break;
        }
        case 1:
            if (auto t = CustomTranslation::FromJsonText(input)) Lookups(*t, input);
            break;
        case 3:
            if (auto host = LocalisationSettings::CheckedHost(input)) {
                // A host that passes is a bare origin: no user, no path, and it passes again as it is.
                if (host->find_first_of("@/?#", host->find("://") + 3) != std::string::npos) __builtin_trap();
                if (LocalisationSettings::CheckedHost(*host) != host) __builtin_trap();
            }
            break;
        default:
            if (auto key = CustomTranslation::KeyFromAddress(input, "https://docs.google.com")) {
                const std::string address = CustomTranslation::SheetAddress("https://docs.google.com", *key);
                // The key never adds a path segment or a query of its own.
                if (address.find('/', 39) != address.find("/gviz/tq")) __builtin_trap();
            }
            break;
    }
    fuzz::Forget();
    return 0;
}
