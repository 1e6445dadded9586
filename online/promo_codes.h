#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "online/orvan_net_promo.h"

// Where the answers to a typed code go: the UI controller's loading popup, the options page's
// debug field, the code page's own field, and the pages and scenes a code opens. The code page
// answers on screen; `pilco code` prints.
class PromoReplies {
public:
    virtual ~PromoReplies() = default;
    // The loading popup: opened with a text, its text changed, ended (it closes a second later).
    virtual void OpenLoading(const std::string& text) = 0;
    virtual void SetLoadingText(const std::string& text) = 0;
    virtual void EndLoading() = 0;
    // The options page's debug field: made visible; a line added to it.
    virtual void ShowDebugField() = 0;
    virtual void AppendDebug(const std::string& line) = 0;
    virtual void SetCodeField(const std::string& text) = 0;
    virtual void OpenPrivacyPage() = 0;
    virtual void LoadScene(const std::string& sceneName) = 0;
    virtual void ShowJumpToActivity() = 0;
};

// A typed code, matched in a fixed order: the support and test commands, the one-time gifts of
// the configuration, the ordered basement keys, and otherwise the reward-claim service, whose
// answer is paid out as items, unlocks or carrots. Commands that take arguments check every one
// of them and answer with the problem instead of acting.
class PromoCodes {
public:
    enum class BasementKeyStatus { GoodCall = 0, BadCall = 1, Redeemed = 2, WrongOrder = 3 };

    // The five- and seven-letter commands: the record's JSON into the code field, the privacy page.
    static constexpr const char* kRecordCode = "quill";
    static constexpr const char* kPrivacyCode = "privacy";
    // Every unit a bHive may add at once.
    static constexpr int kMostAdded = 999;
    // The codes the matcher answers itself, as typed and as keys, and the first words of its
    // commands: a gift or a basement key must be none of them.
    static const std::vector<std::string>& OwnCodes();

    // Routines (the item and diary sweeps, a claim) run on `host`, which must outlive them.
    PromoCodes(PromoReplies& replies, engine::Component& host);
    ~PromoCodes();
    PromoCodes(const PromoCodes&) = delete;
    PromoCodes& operator=(const PromoCodes&) = delete;

    // Keys in the order they must be entered (scene content).
    std::vector<std::string> BasementKeys;

    void CheckPromocode(const std::string& promocode);
    BasementKeyStatus CompareWithBasementKeys(const std::string& iKey);
    // Whether this one-time key was taken on this device ("(=u.u=)" when it was).
    bool HasKey(const std::string& key);

    engine::Routine GetAllItems();
    engine::Routine GetAllDiaries();
    engine::Routine CheckingPromo(std::string key);

    void AddReward(const NetReward& reward);
    void AddRewardBundle(const NetRewardBundle& bundle);
    void FailedReward(const std::string& response);

    // While a sweep or a claim is under way (the loading popup is up).
    bool Busy() const { return busy_; }

private:
    void Popup(const std::string& text);
    bool Command(const std::vector<std::string>& words);
    void FernBridge();

    PromoReplies& replies_;
    engine::Ref<engine::Component> host_;
    bool busy_ = false;
    int successConnection_ = -1;
    int failureConnection_ = -1;
};
