/*
 * Works out where the content lies and which spreadsheet host to call. SpreadsheetHost takes the
 * environment variable first, then config.json in ContentFolder, and passes either through
 * CheckedHost, which rebuilds the value as scheme, host and port or refuses it. Refusals travel
 * back as text and are logged in SpreadsheetHost alone. Nothing is cached, so a SetContentFolder
 * call counts from the next lookup on.
 */
#include "localisation/localisation_settings.h"

#include "core/game_boot.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"

#ifndef PILCO_SOURCE_CONTENT
#define PILCO_SOURCE_CONTENT "content"
#endif

namespace {
std::filesystem::path g_contentFolder;

// The part of config.json the localisation reads; the other keys belong to other systems.
struct HostConfig {
    std::string spreadsheetHost;
    template <class V> void Fields(V& v) { v("spreadsheetHost", spreadsheetHost); }
};
}  // namespace

std::filesystem::path LocalisationSettings::ContentFolder() {
    if (!g_contentFolder.empty()) return g_contentFolder;
    return GameBoot::ContentFolder();
}

void LocalisationSettings::SetContentFolder(const std::filesystem::path& folder) { g_contentFolder = folder; }

std::string LocalisationSettings::SpreadsheetHost() {
    std::string error;
    // An empty variable counts as unset and config.json decides. A refused one does not fall back
    // to config.json: the result is empty, so a mistyped override cannot quietly send requests to
    // another host.
    if (const char* env = std::getenv("PILCO_SPREADSHEET_HOST"); env && *env) {
        auto host = CheckedHost(env, &error);
        if (!host) engine::LogWarning("PILCO_SPREADSHEET_HOST refused: " + error);
        return host.value_or("");
    }
    auto text = engine::files::ReadFile(ContentFolder() / "config.json");
    // A config.json that cannot be read means no host and is not logged here; a bad text or a
    // refused host is.
    if (!text) return {};
    auto host = ConfigHost(*text, &error);
    if (!host) engine::LogWarning("config.json " + error);
    return host.value_or("");
}

std::optional<std::string> LocalisationSettings::ConfigHost(std::string_view configText, std::string* error) {
    HostConfig config;
    std::string why;
    if (!engine::FromJson(configText, config, &why)) {
        if (error) *error = "unreadable: " + why;
        return std::nullopt;
    }
    // Naming no host is a valid setup, so it returns before CheckedHost, which would refuse an
    // empty name as an error.
    if (config.spreadsheetHost.empty()) return std::string();
    auto host = CheckedHost(config.spreadsheetHost, &why);
    if (!host && error) *error = "spreadsheetHost refused: " + why;
    return host;
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '-' || c == '.'; }

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}
}  // namespace

// Peels the value step by step: scheme, trailing slash, then name and port. "Host:8080/" has no
// scheme, so https is kept; the slash goes, the split gives "Host" and "8080", and the result is
// https with "host:8080".
std::optional<std::string> LocalisationSettings::CheckedHost(std::string_view value, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<std::string> {
        if (error) *error = std::string(why) + "; give only a host and an optional port, such as https://docs.google.com";
        return std::nullopt;
    };
    std::string scheme = "https";
    if (const auto sep = value.find("://"); sep != std::string_view::npos) {
        scheme = Lower(value.substr(0, sep));
        if (scheme != "https" && scheme != "http") return fail("only https and http hosts are allowed");
        value.remove_prefix(sep + 3);
    }
    // One slash is dropped; a second one stays and is refused below as a path.
    if (value.ends_with('/')) value.remove_suffix(1);
    // Checked before anything else, so that no message ever comes from a value with a secret in it.
    if (value.find('@') != std::string_view::npos) return fail("it holds a user name or password");
    if (value.find_first_of("/?#") != std::string_view::npos) return fail("it holds a path, a query or a fragment");
    std::string_view name = value, port;
    if (value.starts_with('[')) {
        // An IPv6 address in brackets.
        const auto close = value.find(']');
        if (close == std::string_view::npos || close == 1) return fail("it is not a host name or address");
        for (char c : value.substr(1, close - 1))
            if (!IsDigit(c) && !((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) && c != ':' && c != '.')
                return fail("it is not a host name or address");
        // The brackets stay part of the name, so the colons of the address cannot be taken for the
        // one before the port.
        name = value.substr(0, close + 1);
        const auto rest = value.substr(close + 1);
        if (!rest.empty() && !rest.starts_with(':')) return fail("it is not a host name or address");
        if (!rest.empty()) port = rest.substr(1);
        if (!rest.empty() && port.empty()) return fail("its port is not a number from 1 to 65535");
    } else {
        if (const auto colon = value.find(':'); colon != std::string_view::npos) {
            name = value.substr(0, colon);
            port = value.substr(colon + 1);
            // From here on an empty port means none was given, so a colon with nothing after it
            // must be refused now.
            if (port.empty()) return fail("its port is not a number from 1 to 65535");
        }
        if (name.empty() || name.size() > 253 || name.starts_with('.') || name.ends_with('.') ||
            name.find("..") != std::string_view::npos)
            return fail("it is not a host name or address");
        for (char c : name)
            if (!IsNameChar(c)) return fail("it is not a host name or address");
    }
    if (!port.empty()) {
        // At most five digits keep n at 99999 or less, so the sum cannot overflow before the range
        // check.
        if (port.size() > 5) return fail("its port is not a number from 1 to 65535");
        int n = 0;
        for (char c : port) {
            if (!IsDigit(c)) return fail("its port is not a number from 1 to 65535");
            n = n * 10 + (c - '0');
        }
        if (n < 1 || n > 65535) return fail("its port is not a number from 1 to 65535");
    }
    std::string out = scheme + "://" + Lower(name);
    if (!port.empty()) out += ":" + std::string(port);
    return out;
}
