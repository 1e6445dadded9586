#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/time/date_time.h"

// One of the maker's other games, as its web service lists them.
struct OrvanGame {
    int pk = 0;
    int order = 0;
    std::string name, slug, colorBG, colorFG, logo, storeIcon, socialImage, description, androidLink, iOSLink;
    template <class V> void Fields(V& v) {
        v("pk", pk);
        v("order", order);
        v("name", name);
        v("slug", slug);
        v("colorBG", colorBG);
        v("colorFG", colorFG);
        v("logo", logo);
        v("storeIcon", storeIcon);
        v("socialImage", socialImage);
        v("description", description);
        v("androidLink", androidLink);
        v("iOSLink", iOSLink);
    }
    // The HTML colour strings; black when they do not read.
    engine::Color ColorFG() const;
    engine::Color ColorBG() const;
};

struct OrvanGames {
    std::vector<OrvanGame> games;
    template <class V> void Fields(V& v) { v("games", games); }
};

// The maker's list of games: downloaded once a day from the configured host, kept verbatim in
// the preferences with its time, and answered only while it is less than a day old. A reply
// that is not a list of games, too large, or has a game without an http(s) store link is
// ignored (and logged); the next day's download replaces it. With "adsoff", for a minor, or with
// no host configured, there is no list and nothing is downloaded.
class CrossPromotionState {
public:
    static constexpr const char* DATE_FORMAT = "yyyy-MM-dd HH:mm";
    static constexpr const char* JSON_STRING_KEY = "ORVAN_CROSS_PROMOTION_JSON_STRING";
    static constexpr const char* LAST_UPDATED_KEY = "ORVAN_CROSS_PROMOTION_LAST_UPDATED";
    static constexpr std::size_t kMostReplyBytes = 256 * 1024;
    static constexpr std::size_t kMostGames = 200;

    // "<host>/api/game/" from $PILCO_CROSS_PROMOTION_HOST or content/config.json
    // ("crossPromotionHost"); empty without one.
    static std::string URL();
    static std::optional<std::vector<OrvanGame>> Parse(std::string_view reply, std::string* why = nullptr);

    static std::optional<std::vector<OrvanGame>> games();
    static std::optional<engine::DateTime> lastUpdated();
    static void SetLastUpdated(engine::DateTime when);

    static void SuccesfullCall(const std::string& response);
    static void FailedCall(const std::string& error);
    // Starts the download (answered during a later frame); false when none may start.
    static bool GetGames();

    static engine::Signal<const std::vector<OrvanGame>&> SuccessGamesEvent;
    static engine::Signal<const std::string&> FailedGameEvent;

    // Forgets what is in memory (a new run, a test).
    static void Reset();
};

// Fetches the list when the scene starts and the cached one is missing or stale.
class OrvanCrossGameBanner;

class OrvanCrossActions : public engine::Component {
public:
    static OrvanCrossActions* instance;
    bool downloadOnEnable = true;
    // The banner shows a game drawn from each new list.
    engine::Ref<OrvanCrossGameBanner> banner;
    static void Describe(engine::TypeBuilder<OrvanCrossActions>& t);
    void Awake() override;
    void OnDestroy() override;
    // Fetches a missing or stale list; a fresh one goes to the banner.
    void Refresh();
    void GetGames() { CrossPromotionState::GetGames(); }
    void HandleGames(const std::vector<OrvanGame>& list);

private:
    int connection_ = -1;
};
