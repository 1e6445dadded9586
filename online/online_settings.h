#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The online services' configuration: content/config.json, each value overridable by the
// environment. Hosts and the gift codes are settings, never part of the code.
struct OnlineSettings {
    // $PILCO_CLAIM_HOST, else "claimHost" of config.json, as "scheme://host[:port]"; empty when
    // neither names one or the one named is refused (logged without repeating it).
    static std::string ClaimHost();

    // A one-time gift: the code as typed, the carrots it gives, the interface string it shows.
    struct Gift {
        std::string code;
        int carrots = 0;
        std::string text;
        template <class V> void Fields(V& v) {
            v("code", code);
            v("carrots", carrots);
            v("text", text);
        }
    };
    // "giftCodes" of config.json; $PILCO_GIFT_CODE_1 and $PILCO_GIFT_CODE_2 replace the codes of
    // the first and second. Gifts without a code or with carrots outside 1..1,000,000 are left out.
    static std::vector<Gift> Gifts();

    // A setting that names a host: "https://" or "http://" (https when left out), a host name or
    // address, an optional port, an optional trailing "/". Paths, queries, user names and
    // passwords are refused, so a setting can only ever choose a server. `error` never repeats
    // the value (it may hold a secret).
    static std::optional<std::string> CheckedHost(std::string_view value, std::string* error = nullptr);
};
