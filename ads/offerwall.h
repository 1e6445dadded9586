#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "ui/ui_page.h"

class OfferwallManager;

// An offerwall service: advertisers' offers that earn carrots. The manager is its only caller.
class OfferwallService {
public:
    virtual ~OfferwallService() = default;
    virtual void Connect(OfferwallManager* events) = 0;
    virtual bool IsConnected() = 0;
    virtual bool CreatePlacement(const std::string& name) = 0;
    // Asks for the placement's offers; the answer comes through OfferwallManager::OnContent.
    virtual void RequestContent(const std::string& placement) = 0;
    virtual void Show(const std::string& placement) = 0;
    virtual const char* Name() const = 0;
};

// The desktop has no offerwall service: no offers, and the prompt says so.
class NoOfferwall final : public OfferwallService {
public:
    void Connect(OfferwallManager*) override {}
    bool IsConnected() override { return false; }
    bool CreatePlacement(const std::string&) override { return false; }
    void RequestContent(const std::string&) override {}
    void Show(const std::string&) override {}
    const char* Name() const override { return "NoOfferwall"; }
};

// The prompt: an invitation to the offerwall, or the carrots it earned.
class OfferwallPrompt : public UIPage {
public:
    engine::Ref<engine::Object> startOfferwall;
    engine::Ref<engine::Object> successfulOfferwall;
    // Shown instead of the invitation while no offerwall service has offers.
    engine::Ref<engine::Object> noOffers;

    static void Describe(engine::TypeBuilder<OfferwallPrompt>& t);
    void StartOffer();
    void SuccessOffer();
    void Okay();
};

// Talks to the offerwall service, stores what it credits ("totalGemsRewarded") and announces it.
class OfferwallManager : public engine::Component {
public:
    static constexpr const char* kPlacement = "offerwall_unit";
    static constexpr int kMostCredit = 9999;
    bool videoCompleted = false;
    engine::Ref<OfferwallPrompt> offerwallPrompt;

    static void Describe(engine::TypeBuilder<OfferwallManager>& t);
    void Start() override;

    void UseService(OfferwallService* service);
    OfferwallService& Service();
    bool HasOffers();
    void ShowOfferwall();

    // The service's events.
    void OnContent(const std::string& placement, bool available);
    void OnBalance(int balance);
    void OnCurrencyEarned(const std::string& currency, int amount);

private:
    OfferwallService* service_ = nullptr;
    bool placement_ = false;
};
