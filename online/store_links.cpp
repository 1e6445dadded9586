/*
 * Opens store and web pages for buttons, and picks which promotion is visible. AppStoreLink works
 * out its address at the moment of opening, from the player's status and the stored identifier,
 * while GoToWebsite takes the address it is given; both log a refusal by the opener.
 * CrossPromoSelector draws anew each time it is enabled.
 */
#include "online/store_links.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/io/prefs.h"
#include "engine/net/web_request.h"
#include "engine/platform/url_opener.h"
#include "online/privacy.h"

void AppStoreLink::Describe(engine::TypeBuilder<AppStoreLink>& t) {
    t.Field("playStoreLink", &AppStoreLink::playStoreLink)
        .Field("appleStoreLink", &AppStoreLink::appleStoreLink)
        .Field("browserLink", &AppStoreLink::browserLink)
        .Field("trackedPlayStoreLink", &AppStoreLink::trackedPlayStoreLink)
        .Method("OpenLink", &AppStoreLink::OpenLink);
}

std::string AppStoreLink::LinkFor(const std::string& plain, const std::string& tracked, const std::string& browser,
                                  bool minor, const std::string& adid) {
    // browser is only tested for being set; its address is not used.
    if (browser.empty() || minor || tracked.empty()) return plain;
    // The tracked link must come without a query of its own, since the question mark is added
    // unconditionally.
    return tracked + "?gps_adid=" + engine::WebRequest::Escape(adid);
}

std::string AppStoreLink::Link() const {
    return LinkFor(playStoreLink, trackedPlayStoreLink, browserLink, CCPA::isMinor(),
                   engine::PlayerPrefs::GetString("ADID"));
}

void AppStoreLink::OpenLink() {
    const std::string link = Link();
    if (!engine::OpenUrl(link)) engine::LogWarning("The store link could not be opened: " + link);
}

void GoToWebsite::Describe(engine::TypeBuilder<GoToWebsite>& t) { t.Method("Go_to_website", &GoToWebsite::Go_to_website); }

void GoToWebsite::Go_to_website(std::string url) {
    if (!engine::OpenUrl(url)) engine::LogWarning("The web page could not be opened: " + url);
}

void CrossPromoSelector::Describe(engine::TypeBuilder<CrossPromoSelector>& t) {
    t.Field("allCrossPromos", &CrossPromoSelector::allCrossPromos)
        .Field("crossPromoPercentage", &CrossPromoSelector::crossPromoPercentage);
}

// Thresholds must ascend, as the first one that reaches the draw wins. With 30 and 60, a draw of
// 45 gives index 1 and a draw of 80 gives -1.
int CrossPromoSelector::Choose(const std::vector<int>& thresholds, int draw) {
    for (std::size_t i = 0; i < thresholds.size(); ++i)
        if (thresholds[i] >= draw) return static_cast<int>(i);
    return -1;
}

void CrossPromoSelector::OnEnable() {
    // No promotion at all for a player who opted out or a minor.
    const int chosen =
        CCPA::AdsOff() || CCPA::isMinor() ? -1 : Choose(crossPromoPercentage, engine::Random::Shared().Range(0, 100));
    // Every entry is set, not just the chosen one, so the promotion of an earlier draw goes dark;
    // -1 matches no index and hides them all.
    for (std::size_t i = 0; i < allCrossPromos.size(); ++i)
        if (allCrossPromos[i]) allCrossPromos[i]->SetActive(static_cast<int>(i) == chosen);
}
