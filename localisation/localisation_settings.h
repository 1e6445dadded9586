#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Where the localisation finds the game's content and the services it talks to. Hosts are
// settings (content/config.json, overridden by the environment), never part of the code.
struct LocalisationSettings {
    // $PILCO_CONTENT_DIR, else the content folder of the source tree the game was built from.
    static std::filesystem::path ContentFolder();
    static void SetContentFolder(const std::filesystem::path& folder);  // empty: back to the default

    // $PILCO_SPREADSHEET_HOST, else "spreadsheetHost" of config.json, as "scheme://host[:port]";
    // empty when neither is set or the one that is set is refused (logged).
    static std::string SpreadsheetHost();

    // The spreadsheet host of a config.json text, checked as below; "" when it names none,
    // nothing when the text is unreadable or the host refused (`error` says why).
    static std::optional<std::string> ConfigHost(std::string_view configText, std::string* error = nullptr);

    // A setting that names a host: "https://" or "http://" (https when left out), a host name or
    // address, an optional port, an optional trailing "/" (dropped). User names, passwords,
    // paths, queries and fragments are refused, so a setting can only ever choose a server, and
    // `error` says what was wrong without repeating the value (it may hold a secret).
    static std::optional<std::string> CheckedHost(std::string_view value, std::string* error = nullptr);
};
