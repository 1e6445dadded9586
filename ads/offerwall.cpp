/*
 * Lets a player reach an offerwall service and announces what it earned. A request goes from
 * ShowOfferwall to the service, the answer returns through OnContent, and only then is the wall
 * shown. Earnings arrive in OnCurrencyEarned, which stores them in the preferences before opening
 * the prompt. The prompt and the manager find each other through AdManager::instance and the
 * offerwallPrompt reference, and both work without a service.
 */
#include "ads/offerwall.h"

#include "ads/ad_manager.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/io/prefs.h"

void OfferwallPrompt::Describe(engine::TypeBuilder<OfferwallPrompt>& t) {
    t.Inherit<UIPage>()
        .Field("startOfferwall", &OfferwallPrompt::startOfferwall)
        .Field("successfulOfferwall", &OfferwallPrompt::successfulOfferwall)
        .Field("noOffers", &OfferwallPrompt::noOffers)
        .Method("StartOffer", &OfferwallPrompt::StartOffer)
        .Method("SuccessOffer", &OfferwallPrompt::SuccessOffer)
        .Method("Okay", &OfferwallPrompt::Okay);
}

namespace {
OfferwallManager* Offerwall() {
    auto* ads = AdManager::instance;
    return ads ? ads->offerwall.get() : nullptr;
}
void Show(const engine::Ref<engine::Object>& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void OfferwallPrompt::StartOffer() {
    auto* wall = Offerwall();
    const bool offers = wall && wall->HasOffers();
    // A prompt with no noOffers object keeps the invitation on even without offers, so that the
    // page never opens blank for that reason.
    Show(startOfferwall, offers || !noOffers);
    Show(noOffers, !offers);
    Show(successfulOfferwall, false);
    Open();
}

void OfferwallPrompt::SuccessOffer() {
    Show(startOfferwall, false);
    Show(noOffers, false);
    Show(successfulOfferwall, true);
    Open();
}

void OfferwallPrompt::Okay() {
    if (AdManager::instance) {
        // The panel that is switched on decides what the button means, so StartOffer and
        // SuccessOffer must each turn the other's panel off.
        if (startOfferwall && startOfferwall->activeSelf()) AdManager::instance->OnClickOfferWall();
        else if (successfulOfferwall && successfulOfferwall->activeSelf()) AdManager::instance->GiveOfferWallReward();
    }
    Close();
}

void OfferwallManager::Describe(engine::TypeBuilder<OfferwallManager>& t) {
    t.Field("offerwallPrompt", &OfferwallManager::offerwallPrompt);
}

OfferwallService& OfferwallManager::Service() {
    static NoOfferwall none;
    return service_ ? *service_ : none;
}

void OfferwallManager::UseService(OfferwallService* service) {
    service_ = service;
    // A placement belongs to the service that created it, so a new service has to create its own.
    placement_ = false;
    if (!AdManager::IfAdsOff()) Service().Connect(this);
}

void OfferwallManager::Start() {
    engine::Log(name() + "-Start");
    // The prompt is a page of the interface; the manager rides with the advertisements.
    if (!offerwallPrompt)
        if (auto* w = world()) offerwallPrompt = engine::Ref<OfferwallPrompt>(w->FindObjectOfType<OfferwallPrompt>(true));
    if (AdManager::IfAdsOff()) return;
    if (!Service().IsConnected()) Service().Connect(this);
}

bool OfferwallManager::HasOffers() { return !AdManager::IfAdsOff() && Service().IsConnected(); }

void OfferwallManager::ShowOfferwall() {
    if (placement_) {
        engine::Log("OPEN OFFERWALL 1");
        Service().RequestContent(kPlacement);
        return;
    }
    if (!Service().CreatePlacement(kPlacement)) {
        engine::Log("CANT CONNECT TO OFFERWALL");
        return;
    }
    // Set only after success, so a failed creation is tried again at the next call.
    placement_ = true;
    engine::Log("OPEN OFFERWALL 2");
    Service().RequestContent(kPlacement);
}

void OfferwallManager::OnContent(const std::string& placement, bool available) {
    engine::Log(std::string("Offerwall content ") + (available ? "available" : "not available"));
    if (available && placement == kPlacement) Service().Show(placement);
}

void OfferwallManager::OnBalance(int balance) {
    engine::PlayerPrefs::SetInt("currentEarnedCurrencyBalance", balance);
}

// An amount from 0 to 9999 is stored as it is; 10000 or -1 is stored as 0.
void OfferwallManager::OnCurrencyEarned(const std::string& currency, int amount) {
    // Beyond what an offer can earn: a fault of the service, and it pays nothing.
    engine::PlayerPrefs::SetInt("totalGemsRewarded", amount > kMostCredit || amount < 0 ? 0 : amount);
    engine::PlayerPrefs::SetInt("offerwallView", 0);
    if (offerwallPrompt) offerwallPrompt->SuccessOffer();
}
