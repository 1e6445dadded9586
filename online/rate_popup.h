#pragma once
#include <string>

#include "engine/core/type_registry.h"
#include "online/store_review.h"
#include "ui/ui_page.h"

// The rate-the-game prompt: rate now (the game's store page opens) or later (asked again three
// diary pages on). Once the player has rated, the installation is never asked again.
class RatePopup : public UIPage {
public:
    static constexpr const char* kRatedKey = "rateAnswered";
    static constexpr int kLaterPages = 3;

    static void Describe(engine::TypeBuilder<RatePopup>& t);
    void RateApp();
    void RateLater();

    // $PILCO_STORE_PAGE, else "storePage" of content/config.json: an http(s) address, or empty.
    static std::string StorePage();
    static bool Rated();
};

// The desktop's review request: the game's own prompt, when there is a store page to send the
// player to and the player has not rated yet; otherwise nothing, said once in the log.
class RatePopupReview final : public StoreReview {
public:
    void RequestReview() override;
};
