/*
 * Downloads the list of the maker's games, checks it, and keeps it in memory and in the
 * preferences for 24 hours. GetGames starts the request; a reply goes to SuccesfullCall, which
 * stores the list and emits SuccessGamesEvent, while errors and refused replies emit
 * FailedGameEvent. Readers go through games(), which gives nothing when the switches forbid it or
 * the list is too old. OrvanCrossActions connects this to the scene: it asks for a list and hands
 * the banner a random game from it.
 */
#include "online/cross_promotion.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "online/cross_promo_display.h"
#include "engine/io/json.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/net/web_request.h"
#include "localisation/localisation_settings.h"
#include "online/privacy.h"

engine::Signal<const std::vector<OrvanGame>&> CrossPromotionState::SuccessGamesEvent;
engine::Signal<const std::string&> CrossPromotionState::FailedGameEvent;
OrvanCrossActions* OrvanCrossActions::instance = nullptr;

namespace {

// Copies of what the preferences hold. Empty means not in memory yet, not that nothing is kept.
std::optional<engine::DateTime> memoryUpdated;
std::optional<std::vector<OrvanGame>> memoryGames;
// Set while a request is under way; GetGames refuses to start another until it is cleared.
std::shared_ptr<engine::WebRequest> running;

// Asked both before a download and on each read, so a list already kept disappears as soon as a
// switch changes.
bool Allowed() { return !CCPA::AdsOff() && !CCPA::isMinor(); }

// Finding the text at position 0 makes this a test of the beginning alone; it is case-sensitive.
bool HttpLink(const std::string& s) { return s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0; }

// "yyyy-MM-dd HH:mm", exactly.
std::optional<engine::DateTime> ParseStamp(const std::string& text) {
    int y, mo, d, h, mi;
    char tail;
    // The length of 16 rules out shorter stamps with unpadded numbers. The tail catches a
    // character left after the minutes, which makes the count 6 instead of 5.
    if (text.size() != 16 || std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d%c", &y, &mo, &d, &h, &mi, &tail) != 5)
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || y < 1) return std::nullopt;
    return engine::DateTime::FromYMD(y, mo, d, h, mi, 0);
}

// The form ParseStamp reads back, cut to the minute.
std::string Stamp(engine::DateTime t) { return t.ToString().substr(0, 16); }

// Accepts the lower-case names below, or # with 3, 4, 6 or 8 hex digits; anything else gives
// black.
engine::Color ParseHtmlColor(const std::string& s) {
    static const std::pair<const char*, engine::Color> kNames[] = {
        {"black", {0, 0, 0, 1}}, {"white", {1, 1, 1, 1}},    {"red", {1, 0, 0, 1}},     {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},  {"yellow", {1, 0.92f, 0.016f, 1}}, {"cyan", {0, 1, 1, 1}}, {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}};
    for (const auto& [name, c] : kNames)
        if (s == name) return c;
    if (s.empty() || s[0] != '#') return engine::Color::Black();
    std::string hex = s.substr(1);
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return engine::Color::Black();
    if (hex.size() == 3 || hex.size() == 4) {
        std::string wide;
        // Short forms double each digit, so "F80" becomes "FF8800".
        for (char c : hex) wide += std::string(2, c);
        hex = wide;
    }
    if (hex.size() != 6 && hex.size() != 8) return engine::Color::Black();
    // The digits were checked above, so stoi cannot throw here. "FF8800" gives 1, about 0.53 and
    // 0, with alpha 1 because no fourth pair is present.
    auto byte = [&](std::size_t at) { return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f; };
    return {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.0f};
}

}  // namespace

engine::Color OrvanGame::ColorFG() const { return ParseHtmlColor(colorFG); }
engine::Color OrvanGame::ColorBG() const { return ParseHtmlColor(colorBG); }

std::string CrossPromotionState::URL() {
    std::string value;
    // A variable that is set and not empty wins over config.json. Both sources pass through the
    // same host check, and an empty result means there is nowhere to ask.
    if (const char* env = std::getenv("PILCO_CROSS_PROMOTION_HOST"); env && *env) {
        value = env;
    } else {
        auto config = engine::Resources::LoadJson("config.json");
        if (!config || !config->is_object()) return {};
        auto it = config->find("crossPromotionHost");
        if (it == config->end() || !it->is_string()) return {};
        value = it->get<std::string>();
    }
    if (value.empty()) return {};
    std::string why;
    auto host = LocalisationSettings::CheckedHost(value, &why);
    if (!host) {
        engine::LogWarning("config.json crossPromotionHost refused: " + why);
        return {};
    }
    std::string base = *host;
    // A host written with or without a closing slash gives the same address.
    if (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/api/game/";
}

// Downloaded replies and the text kept in the preferences both pass through here, so the same
// limits hold for each. The reason is optional: why may be null.
std::optional<std::vector<OrvanGame>> CrossPromotionState::Parse(std::string_view reply, std::string* why) {
    auto fail = [&](const std::string& reason) -> std::optional<std::vector<OrvanGame>> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // The size is checked before the text is parsed.
    if (reply.size() > kMostReplyBytes) return fail("larger than " + std::to_string(kMostReplyBytes) + " bytes");
    OrvanGames list;
    std::string error;
    if (!engine::FromJson(reply, list, &error)) return fail("not a list of games: " + error);
    if (list.games.size() > kMostGames) return fail("more than " + std::to_string(kMostGames) + " games");
    // One game without a web link refuses the whole list; the install button relies on this when
    // it opens the link.
    for (const auto& g : list.games)
        if (!HttpLink(g.androidLink)) return fail("the game \"" + g.name + "\" has no store link");
    return list.games;
}

std::optional<engine::DateTime> CrossPromotionState::lastUpdated() {
    if (memoryUpdated) return memoryUpdated;
    if (!engine::PlayerPrefs::HasKey(LAST_UPDATED_KEY)) return std::nullopt;
    // A stamp that cannot be read counts as none, so games() reports no list and a new one can be
    // downloaded.
    return ParseStamp(engine::PlayerPrefs::GetString(LAST_UPDATED_KEY));
}

void CrossPromotionState::SetLastUpdated(engine::DateTime when) {
    memoryUpdated = when;
    engine::PlayerPrefs::SetString(LAST_UPDATED_KEY, Stamp(when));
}

std::optional<std::vector<OrvanGame>> CrossPromotionState::games() {
    if (!Allowed()) return std::nullopt;
    const auto updated = lastUpdated();
    // The age is checked on each call, so a list in memory lapses like a kept one. At exactly 24
    // hours it is still used.
    if (!updated || (GameManager::CurrentTime() - *updated).TotalHours() > 24) return std::nullopt;
    if (!memoryGames && engine::PlayerPrefs::HasKey(JSON_STRING_KEY)) {
        std::string why;
        memoryGames = Parse(engine::PlayerPrefs::GetString(JSON_STRING_KEY), &why);
        if (!memoryGames) {
            engine::LogWarning("The kept list of games is ignored: " + why);
            return std::nullopt;
        }
    }
    return memoryGames;
}

void CrossPromotionState::SuccesfullCall(const std::string& response) {
    std::string why;
    auto list = Parse(response, &why);
    if (!list) {
        // Nothing kept: the next download tries again.
        engine::LogWarning("The list of games is ignored: " + why);
        FailedGameEvent.Emit(why);
        return;
    }
    // The reply is kept as it came, and games() parses it again in a later run.
    engine::PlayerPrefs::SetString(JSON_STRING_KEY, response);
    SetLastUpdated(GameManager::CurrentTime());
    engine::Log("Last updated: " + Stamp(*memoryUpdated));
    memoryGames = std::move(list);
    // The stamp and the list must be set before this, since handlers such as HandleGames call
    // games() and would otherwise find nothing.
    SuccessGamesEvent.Emit(*memoryGames);
}

// A failed download leaves the kept list and its stamp untouched.
void CrossPromotionState::FailedCall(const std::string& error) {
    engine::Log("WWW Error: " + error);
    FailedGameEvent.Emit(error);
}

bool CrossPromotionState::GetGames() {
    // True from this method means that a request was started, not that a list arrived.
    if (!Allowed() || running) return false;
    const std::string url = URL();
    if (url.empty()) return false;
    engine::WebRequestOptions options;
    options.maxResponseBytes = kMostReplyBytes;
    options.totalTimeout = std::chrono::milliseconds(20'000);
    running = engine::WebRequest::Get(
        url,
        [](const engine::WebRequest& r) {
            // Cleared before the events go out, so a handler may call GetGames again without being
            // refused.
            running.reset();
            if (r.result() == engine::WebRequest::Result::Success) {
                engine::Log("WWW Succes: " + std::to_string(r.text().size()) + " bytes");
                SuccesfullCall(r.text());
            } else {
                // Without an error text the status code is given, such as "HTTP 404".
                FailedCall(r.error().empty() ? "HTTP " + std::to_string(r.responseCode()) : r.error());
            }
        },
        options);
    return true;
}

// Forgets what is in memory; the preferences stay, so the next games() reads them again.
void CrossPromotionState::Reset() {
    memoryUpdated.reset();
    memoryGames.reset();
    if (running) running->Abort();
    running.reset();
}

void OrvanCrossActions::Describe(engine::TypeBuilder<OrvanCrossActions>& t) {
    t.Field("downloadOnEnable", &OrvanCrossActions::downloadOnEnable)
        .Field("banner", &OrvanCrossActions::banner)
        .Method("Refresh", &OrvanCrossActions::Refresh);
}

void OrvanCrossActions::Awake() {
    // The first one awake becomes the instance, and OnDestroy clears it only if it is that one.
    if (!instance) instance = this;
    engine::Ref<OrvanCrossActions> self(this);
    connection_ = CrossPromotionState::SuccessGamesEvent.Connect([self](const std::vector<OrvanGame>& list) {
        if (self) self->HandleGames(list);
    });
    // Connected above before asking, so the reply cannot be missed.
    if (downloadOnEnable && !CrossPromotionState::games()) CrossPromotionState::GetGames();
}

void OrvanCrossActions::OnDestroy() {
    if (connection_ >= 0) CrossPromotionState::SuccessGamesEvent.Disconnect(connection_);
    connection_ = -1;
    if (instance == this) instance = nullptr;
}

void OrvanCrossActions::Refresh() {
    // A usable list is shown at once; otherwise the download's reply reaches HandleGames through
    // the connection made in Awake.
    if (auto games = CrossPromotionState::games()) HandleGames(*games);
    else CrossPromotionState::GetGames();
}

void OrvanCrossActions::HandleGames(const std::vector<OrvanGame>& list) {
    // The banner lives on the interface's games page.
    if (!banner)
        if (auto* w = world()) banner = engine::Ref<OrvanCrossGameBanner>(w->FindObjectOfType<OrvanCrossGameBanner>(true));
    // The switches are asked once more through games(), as the list passed in may have been
    // fetched earlier. The pick below needs at least one game: with three, the index is 0, 1 or 2.
    if (!banner || list.empty() || !CrossPromotionState::games()) return;
    const int pick = engine::Random::Shared().Range(0, static_cast<int>(list.size()));
    banner->SetGame(list[static_cast<std::size_t>(pick)]);
}
