/*
 * Claims a reward code with the service and announces the outcome. Claim posts the code's slug and
 * the device identifier, and g_request holds that one request. Finish runs as its callback and
 * checks the transport result, the JSON, the used codes, the game and the bundles in that order,
 * ending in either the success or the failure event. Used codes are kept as slugs in one
 * comma-separated preference. Paying out is left to the listeners of the success event.
 */
#include "online/orvan_net_promo.h"

#include <algorithm>
#include <random>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/prefs.h"
#include "items/pilco_item_data.h"
#include "online/online_settings.h"
#include "ui/ui_text.h"

OrvanNetPromo* OrvanNetPromo::instance = nullptr;
std::optional<NetReward> OrvanNetPromo::root;
std::string OrvanNetPromo::rawJson;
bool OrvanNetPromo::initialized = false;
std::chrono::milliseconds OrvanNetPromo::replyTimeout{15'000};
engine::Signal<const NetReward&> OrvanNetPromo::SuccesfullPromoEvent;
engine::Signal<const std::string&> OrvanNetPromo::FailedPromoEvent;

namespace {

constexpr const char* kCodesUsed = "CodesUsed";
constexpr const char* kDeviceIdFile = "device-id";
// Log lines show this much of a reply at most.
constexpr std::size_t kLoggedReply = 400;

// Stays set after the request has finished, which is why Claiming asks isDone as well as testing
// the pointer.
std::shared_ptr<engine::WebRequest> g_request;

std::string ForLog(std::string body, const std::string& token) {
    // The reply's token is the service's business; it is never written down here.
    if (!token.empty())
        for (std::size_t at; (at = body.find(token)) != std::string::npos;) body.replace(at, token.size(), "…");
    // Cut only after masking: cutting first could leave part of the token at the end, where find
    // would no longer match it.
    if (body.size() > kLoggedReply) body = body.substr(0, kLoggedReply) + "…";
    return body;
}

bool IsHexId(const std::string& s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

std::string PromoFailureText(const char* textId) {
    return std::string(OrvanNetPromo::kFailed) + "\n" + UIString(textId);
}

void OrvanNetPromo::Describe(engine::TypeBuilder<OrvanNetPromo>&) {}

void OrvanNetPromo::Awake() {
    // The first component keeps the slot; a later one does not replace it.
    if (!instance) instance = this;
}

void OrvanNetPromo::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Changes only spaces and ASCII capitals: "Dab Master" becomes "dabmaster", while tabs and
// accented letters pass through.
std::string OrvanNetPromo::SlugKey(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == ' ') continue;
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return out;
}

const std::vector<std::string>& OrvanNetPromo::Unlocks() {
    // Scene variants a reward can open (the flags of the same names switch them on).
    static const std::vector<std::string> unlocks = {"dabmaster", "ricardo", "narutorun"};
    return unlocks;
}

bool OrvanNetPromo::KnownReward(const std::string& rewardType) {
    if (rewardType == "carrots") return true;
    if (std::find(Unlocks().begin(), Unlocks().end(), rewardType) != Unlocks().end()) return true;
    PilcoItemData& items = *PilcoItemData::Instance();
    const int num = items.GetItemNum(rewardType);
    return num > 0 && items.At(num) != nullptr;
}

// Covers the JSON and its shape; Finish checks the bundles' names and amounts. On failure out is
// left untouched.
std::optional<std::string> OrvanNetPromo::CheckReply(std::string_view body, NetReward& out) {
    NetReward reward;
    std::string why;
    if (!engine::FromJson(body, reward, &why)) return "the reply is not a reward (" + why + ")";
    out = std::move(reward);
    return std::nullopt;
}

bool OrvanNetPromo::UsedBefore(const std::string& key) {
    // Whole entries only: a code that happens to end another one's letters is a code of its own.
    const std::string used = engine::PlayerPrefs::GetString(kCodesUsed);
    std::size_t from = 0;
    // With "abc,xyz," stored, from moves 0, 4, 8 and the loop ends at the closing comma; "xyz"
    // matches, "bc" does not.
    while (from < used.size()) {
        const std::size_t comma = used.find(',', from);
        const std::size_t end = comma == std::string::npos ? used.size() : comma;
        if (used.compare(from, end - from, key) == 0 && end - from == key.size()) return true;
        from = end + 1;
    }
    return false;
}

std::string OrvanNetPromo::DeviceIdentifier() {
    const auto path = engine::files::DataFolder() / kDeviceIdFile;
    if (auto text = engine::files::ReadFile(path)) {
        std::string id = *text;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
        // A file with other content fails this check and is overwritten with a new identifier.
        if (IsHexId(id)) return id;
    }
    std::random_device random;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // Each draw yields eight hex digits, four bits at a time from the low end, so four draws
        // make the 32 characters IsHexId expects.
        std::uint32_t bits = random();
        for (int k = 0; k < 8; ++k, bits >>= 4) id.push_back(kHex[bits & 0xF]);
    }
    std::string error;
    // A failed write does not stop the claim; the new identifier is still used for it.
    if (!engine::files::WriteFileAtomic(path, id + "\n", &error))
        engine::LogWarning("The device identifier could not be kept (" + error + "); a new one is made next time");
    return id;
}

void OrvanNetPromo::Fail(const char* textId, const std::string& why) {
    // The reason goes to the log only; the player sees the text behind textId.
    if (!why.empty()) engine::Log("WWW Error: " + why);
    FailedPromoEvent.Emit(PromoFailureText(textId));
}

bool OrvanNetPromo::Claiming() { return g_request && !g_request->isDone(); }

void OrvanNetPromo::Claim(const std::string& key, const std::string& uuid) {
    const std::string slug = SlugKey(key);
    // Raises the failure event for this second call, while the running claim goes on and raises
    // its own event later.
    if (Claiming()) return Fail(kNetworkText, "a claim is already on its way");
    const std::string host = OnlineSettings::ClaimHost();
    if (host.empty()) return Fail(kNoServiceText, "no reward-claim host is set (claimHost, PILCO_CLAIM_HOST)");
    const std::string id = uuid.empty() ? DeviceIdentifier() : uuid;
    engine::Log("WWW Request: uuid-" + id + " reward-" + slug);
    engine::WebRequest::Options options;
    // Keeps connecting within the total: with 15 s in all it gets 10 s, with 2 s in all it gets 2
    // s.
    options.connectTimeout = std::min<std::chrono::milliseconds>(std::chrono::seconds(10), replyTimeout);
    options.totalTimeout = replyTimeout;
    options.maxResponseBytes = kLargestReply;
    // The slug is captured by value because the callback runs after Claim has returned.
    g_request = engine::WebRequest::PostForm(host + kPath, {{"uuid", id}, {"reward", slug}},
                                             [slug](const engine::WebRequest& r) { Finish(r, slug); }, options);
}

void OrvanNetPromo::Finish(const engine::WebRequest& request, const std::string& key) {
    using Result = engine::WebRequest::Result;
    // Only Success leaves the switch; the other results return before rawJson, root or the used
    // codes change.
    switch (request.result()) {
        case Result::Success: break;
        case Result::ProtocolError:
            return Fail(kRefusedText, "the service answered " + std::to_string(request.responseCode()));
        case Result::DataProcessingError:
            return Fail(kUnreadableText, "the reply is larger than any reward (" + request.error() + ")");
        default:
            return Fail(kNetworkText, request.error());
    }
    rawJson = request.text();
    initialized = true;
    NetReward reward;
    if (auto problem = CheckReply(rawJson, reward)) {
        engine::Log("WWW Success: " + ForLog(rawJson, ""));
        return Fail(kUnreadableText, *problem + "; nothing paid, the code can be tried again");
    }
    engine::Log("WWW Success: " + ForLog(rawJson, reward.token));
    // Set before the remaining checks, so root holds the last readable reply even when its claim
    // then fails.
    root = reward;
    // The local list is consulted only after the service has answered, so a used code still costs
    // a request.
    if (UsedBefore(key)) return Fail(kUsedText, "");
    // Appends the slug and comma in the form UsedBefore splits, and saves at once rather than
    // waiting for a later save.
    auto record = [&] {
        engine::PlayerPrefs::SetString(kCodesUsed, engine::PlayerPrefs::GetString(kCodesUsed) + key + ",");
        engine::PlayerPrefs::Save();
    };
    if (reward.game != kGame) {
        // The service's own refusals come back as an answer with no game (a code it does not
        // know, or one claimed already): the code is spent either way.
        record();
        if (reward.game.empty()) return Fail(kRefusedText, "the service refused the code (" + reward.status.substr(0, 40) + ")");
        return Fail(kOtherGameText, "the reward is for \"" + reward.game.substr(0, 40) + "\", not Pilco");
    }
    // Every bundle is checked before the code is recorded or the event raised, so one bad bundle
    // refuses the whole reward and the code stays unused.
    for (const auto& bundle : reward.bundles) {
        if (!KnownReward(bundle.reward_type))
            return Fail(kUnreadableText, "the reward names \"" + bundle.reward_type.substr(0, 60) +
                                             "\", which Pilco does not know; nothing paid");
        // Only catalogue items get the smaller limit: 1000 of an item is refused, 1000 carrots
        // pass. Unlocks share the carrots' limit.
        const bool item = std::find(Unlocks().begin(), Unlocks().end(), bundle.reward_type) == Unlocks().end() &&
                          bundle.reward_type != "carrots";
        if (bundle.quantity < 1 || bundle.quantity > (item ? kMostOfOneItem : kMostCarrots))
            return Fail(kUnreadableText, "the reward pays " + std::to_string(bundle.quantity) + " of \"" +
                                             bundle.reward_type.substr(0, 60) + "\"; nothing paid");
    }
    // Recorded before the event, so listeners already find the code used when they pay.
    record();
    SuccesfullPromoEvent.Emit(reward);
}

// Takes its strings by value, so the coroutine owns its copies. If Claim fails at once and no
// other claim is running, there is nothing to wait for.
engine::Routine OrvanNetPromo::CallPromoCodeRutine(std::string key, std::string uuid) {
    Claim(key, uuid);
    co_await engine::Until([] { return !Claiming(); });
}
