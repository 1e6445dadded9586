#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/net/web_request.h"

// What the reward-claim service answers for a code.
struct NetRewardBundle {
    std::string reward_type;  // an item's name, an unlock, or "carrots"
    int quantity = 0;
    template <class V> void Fields(V& v) {
        v("reward_type", reward_type);
        v("quantity", quantity);
    }
};

struct NetReward {
    std::string slug;
    std::string game;  // must be "Pilco"
    std::string token;
    std::string status;
    std::string created;
    std::string reply;  // shown to the player on success
    std::vector<NetRewardBundle> bundles;
    template <class V> void Fields(V& v) {
        v("slug", slug);
        v("game", game);
        v("token", token);
        v("status", status);
        v("created", created);
        v("reply", reply);
        v("bundles", bundles);
    }
};

// The client of the maker's reward-claim service: posts a code and this device's identifier to
// "/api/claimV2/" at the configured host, reads the JSON reply, refuses codes already used on
// this device and rewards meant for another game, and raises a success or failure event.
//
// Every failure the player sees starts with "(=u.u=)"; a second line says what happened (the
// network, a code used before, another game's code, an answer that cannot be read). A reply that
// cannot be read, is too large or too slow pays nothing and does not count the code as used, so
// it can be tried again.
class OrvanNetPromo : public engine::Component {
public:
    static OrvanNetPromo* instance;
    static std::optional<NetReward> root;
    static std::string rawJson;
    static bool initialized;
    static engine::Signal<const NetReward&> SuccesfullPromoEvent;
    static engine::Signal<const std::string&> FailedPromoEvent;

    static constexpr const char* kPath = "/api/claimV2/";
    static constexpr const char* kGame = "Pilco";
    static constexpr const char* kFailed = "(=u.u=)";
    // A reply is a few hundred bytes; a slow or endless one is given up.
    static constexpr std::size_t kLargestReply = 64 * 1024;
    // How long a reply may take in all; the tests shorten it.
    static std::chrono::milliseconds replyTimeout;
    // What one bundle may pay at most; anything beyond is not a reward this game hands out.
    static constexpr int kMostOfOneItem = 999;
    static constexpr int kMostCarrots = 1'000'000;

    static void Describe(engine::TypeBuilder<OrvanNetPromo>& t);
    void Awake() override;
    void OnDestroy() override;

    // Lower case with every space removed.
    static std::string SlugKey(std::string_view s);

    // Claims `key` for this device (an empty `uuid`) and raises one of the two events when the
    // answer is in; the routine ends then.
    engine::Routine CallPromoCodeRutine(std::string key, std::string uuid);

    // The same without a component, for the tools and the code page: the request is on its
    // way when this returns; the events are raised from WebRequest::PollAll. True while a claim
    // is running.
    static void Claim(const std::string& key, const std::string& uuid);
    static bool Claiming();

    // Why a reply cannot be paid (not JSON, wrong shapes, a bundle nobody knows or an amount no
    // reward has); none when it can.
    static std::optional<std::string> CheckReply(std::string_view body, NetReward& out);
    // What a bundle may name: an item of the catalogue, one of the unlocks, or "carrots".
    static bool KnownReward(const std::string& rewardType);
    static const std::vector<std::string>& Unlocks();

    // Codes claimed on this device ("CodesUsed", each followed by ",").
    static bool UsedBefore(const std::string& key);

    // This device's identifier: made once at random and kept in the data folder (never a
    // system identifier, which is not ours to send).
    static std::string DeviceIdentifier();

    // The failure texts' interface strings.
    static constexpr const char* kNetworkText = "PROMO_FAIL_NETWORK";
    static constexpr const char* kRefusedText = "PROMO_FAIL_REFUSED";
    static constexpr const char* kUsedText = "PROMO_FAIL_USED";
    static constexpr const char* kOtherGameText = "PROMO_FAIL_OTHER_GAME";
    static constexpr const char* kUnreadableText = "PROMO_FAIL_UNREADABLE";
    static constexpr const char* kNoServiceText = "PROMO_FAIL_NO_SERVICE";

private:
    static void Finish(const engine::WebRequest& request, const std::string& key);
    static void Fail(const char* textId, const std::string& why);
};

// "(=u.u=)" and, on a second line, the interface string with this ID in the display language.
std::string PromoFailureText(const char* textId);
