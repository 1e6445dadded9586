/*
 * Asks the player to rate the game and stores the answer. RequestReview opens the prompt only when
 * no rating is stored and StorePage yields an address; the two button handlers then act and close
 * the page. A rating goes into the player preferences, a postponement into the save record, so the
 * two answers are kept in different places.
 */
#include "online/rate_popup.h"

#include <cstdlib>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/platform/url_opener.h"
#include "persistence/save_manager.h"

void RatePopup::Describe(engine::TypeBuilder<RatePopup>& t) {
    t.Inherit<UIPage>().Method("RateApp", &RatePopup::RateApp).Method("RateLater", &RatePopup::RateLater);
}

std::string RatePopup::StorePage() {
    std::string page;
    // A variable that is set and not empty wins outright: if the opener refuses its address, the
    // result is empty and config.json is not consulted.
    if (const char* env = std::getenv("PILCO_STORE_PAGE"); env && *env) {
        page = env;
    } else if (auto config = engine::Resources::LoadJson("config.json"); config && config->is_object()) {
        auto it = config->find("storePage");
        if (it != config->end() && it->is_string()) page = it->get<std::string>();
    }
    // Only an address the opener takes: a setting can send the player to a web page, nothing else.
    return engine::IsOpenableUrl(page) ? page : std::string();
}

bool RatePopup::Rated() { return engine::PlayerPrefs::GetInt(kRatedKey, 0) == 1; }

void RatePopup::RateApp() {
    // Stored before the page is opened, so the player counts as having rated even when the opener
    // fails.
    engine::PlayerPrefs::SetInt(kRatedKey, 1);
    engine::PlayerPrefs::Save();
    const std::string page = StorePage();
    if (page.empty() || !engine::OpenUrl(page)) engine::LogWarning("The store page could not be opened: " + page);
    Close();
}

void RatePopup::RateLater() {
    if (auto* s = SaveManager::save.get()) {
        s->reviewed = false;
        // Counted from the old threshold, not from the pages collected: 7 becomes 10.
        s->dayToReview += kLaterPages;
        if (GameManager::instance) GameManager::instance->DelaySave();
    }
    Close();
}

void RatePopupReview::RequestReview() {
    if (RatePopup::Rated()) {
        engine::Log("The player has rated the game: no review asked");
        return;
    }
    if (RatePopup::StorePage().empty()) {
        static bool said = false;
        if (!said) engine::Log("No store page is configured: no review asked");
        said = true;
        return;
    }
    auto* w = engine::World::current();
    RatePopup* page = w ? w->FindObjectOfType<RatePopup>(true) : nullptr;
    if (!page) {
        engine::LogWarning("No rate prompt to ask for a review on");
        return;
    }
    page->Open();
}
