/*
 * Supplies the online services' settings from config.json, with environment variables taking
 * precedence, and checks them before a caller sees them. Config parses the file afresh on each
 * call, so nothing is cached here. ClaimHost sends its value through CheckedHost and answers a
 * refusal with an empty string, while Gifts drops single bad entries and keeps the rest.
 */
#include "online/online_settings.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "localisation/localisation_settings.h"

namespace {

// The parts of config.json the online services read; the other keys belong to other systems.
struct OnlineConfig {
    std::string claimHost;
    std::vector<OnlineSettings::Gift> giftCodes;
    template <class V> void Fields(V& v) {
        v("claimHost", claimHost);
        v("giftCodes", giftCodes);
    }
};

// A file that cannot be read gives the defaults without a message; one that does not parse is
// logged.
OnlineConfig Config() {
    OnlineConfig config;
    auto text = engine::files::ReadFile(LocalisationSettings::ContentFolder() / "config.json");
    std::string error;
    if (text && !engine::FromJson(*text, config, &error)) engine::LogWarning("config.json unreadable: " + error);
    return config;
}

// A variable set to nothing counts as unset, so it cannot blank out a value from the file.
const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// ASCII only, without brackets or colons: an internationalised name must come in its xn-- form,
// and IPv6 addresses are refused.
bool NameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

}  // namespace

// Peels the value from both ends until only the name is left: scheme, one closing slash, then
// port. "Local:8080/" loses its slash, splits into "Local" and "8080", and comes back in lower
// case with the default https in front.
std::optional<std::string> OnlineSettings::CheckedHost(std::string_view value, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<std::string> {
        if (error) *error = std::string(why) + "; give a host and an optional port only, such as https://example.com";
        return std::nullopt;
    };
    std::string scheme = "https";
    if (const auto sep = value.find("://"); sep != std::string_view::npos) {
        scheme = std::string(value.substr(0, sep));
        for (char& c : scheme)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (scheme != "https" && scheme != "http") return fail("only https and http hosts are allowed");
        value.remove_prefix(sep + 3);
    }
    // Drops one slash only; a second one stays and is refused as a path.
    if (value.ends_with('/')) value.remove_suffix(1);
    // Before anything that could quote it: a user name or password must never reach a message.
    if (value.find('@') != std::string_view::npos) return fail("it holds a user name or password");
    if (value.find_first_of("/?#") != std::string_view::npos) return fail("it holds a path, a query or a fragment");
    std::string_view name = value, port;
    if (const auto colon = value.rfind(':'); colon != std::string_view::npos) {
        name = value.substr(0, colon);
        port = value.substr(colon + 1);
        // At most five digits keep n below 100000, so it cannot overflow before the range check.
        if (port.empty() || port.size() > 5) return fail("its port is not a number from 1 to 65535");
        int n = 0;
        for (char c : port) {
            if (c < '0' || c > '9') return fail("its port is not a number from 1 to 65535");
            n = n * 10 + (c - '0');
        }
        if (n < 1 || n > 65535) return fail("its port is not a number from 1 to 65535");
    }
    // NameChar accepts dots anywhere, so empty labels, as in "a..b", have to be caught here.
    if (name.empty() || name.size() > 253 || name.front() == '.' || name.back() == '.' ||
        name.find("..") != std::string_view::npos)
        return fail("it is not a host name or address");
    for (char c : name)
        if (!NameChar(c)) return fail("it is not a host name or address");
    std::string host(name);
    for (char& c : host)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return scheme + "://" + host + (port.empty() ? "" : ":" + std::string(port));
}

std::string OnlineSettings::ClaimHost() {
    const char* env = Env("PILCO_CLAIM_HOST");
    const std::string value = env ? env : Config().claimHost;
    if (value.empty()) return {};
    std::string error;
    auto host = CheckedHost(value, &error);
    if (!host) engine::LogWarning(std::string(env ? "PILCO_CLAIM_HOST" : "config.json claimHost") + " refused: " + error);
    return host.value_or("");
}

std::vector<OnlineSettings::Gift> OnlineSettings::Gifts() {
    std::vector<Gift> gifts;
    auto config = Config().giftCodes;
    const char* overrides[] = {"PILCO_GIFT_CODE_1", "PILCO_GIFT_CODE_2"};
    for (std::size_t i = 0; i < config.size(); ++i) {
        Gift g = config[i];
        // Replaces the code of a gift the file already lists; with one gift listed, the second
        // variable is not read.
        if (i < 2)
            if (const char* env = Env(overrides[i])) g.code = env;
        // Checked after the override, so a gift with an empty code in the file is kept when the
        // environment supplies one.
        if (g.code.empty() || g.carrots < 1 || g.carrots > 1'000'000) {
            engine::LogWarning("config.json giftCodes: gift " + std::to_string(i + 1) + " left out (no code, or carrots outside 1 to 1000000)");
            continue;
        }
        gifts.push_back(std::move(g));
    }
    return gifts;
}
