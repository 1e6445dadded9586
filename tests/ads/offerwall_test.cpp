/*
 * Runs the shipped world's offerwall manager against a scripted service, from the prompt to the
 * carrots in the save. Each test calls Start first, which makes a prompt and links it to the
 * manager; a test that needs offers then hands the fake service to the manager. The prompt's Okay
 * opens the wall while an offer is shown and collects the carrots once a credit has come in.
 */
#include "ads/ad_manager.h"
#include "ads/offerwall.h"
#include "engine/io/prefs.h"
#include "persistence/save_manager.h"
#include "tests/support/world_fixture.h"

namespace {

// An offerwall with offers: it credits what the test says when the player finishes one.
struct FakeOfferwall : OfferwallService {
    OfferwallManager* events = nullptr;
    bool connected = true;
    int shown = 0;
    void Connect(OfferwallManager* e) override { events = e; }
    bool IsConnected() override { return connected; }
    bool CreatePlacement(const std::string&) override { return connected; }
    // Answers within the request itself, through the pointer Connect stored, so the offer layout
    // can be checked with no frames run in between.
    void RequestContent(const std::string& p) override { events->OnContent(p, true); }
    void Show(const std::string&) override { ++shown; }
    const char* Name() const override { return "FakeOfferwall"; }
};

class OfferwallTest : public testsupport::GameWorldTest {
protected:
    // The prompt and its three layouts beside the shipped world's manager.
    void Start() {
        auto s = ReturningGame(28);
        ASSERT_TRUE(StartShippedWorldOn(s));
        Frames(180);
        world->InstantiateJson(nlohmann::json::parse(R"({"name":"OfferwallPrompt","components":[
            {"type":"OfferwallPrompt","startOfferwall":{"ref":"Start"},"successfulOfferwall":{"ref":"Success"},
            "noOffers":{"ref":"NoOffers"}}],"children":[{"name":"Start"},{"name":"Success"},{"name":"NoOffers"}]})"));
        Frames(1);
        ASSERT_NE(AdManager::instance, nullptr);
        wall = AdManager::instance->offerwall.get();
        ASSERT_NE(wall, nullptr) << "the shipped manager has its offerwall";
        prompt = world->FindObjectOfType<OfferwallPrompt>(true);
        wall->offerwallPrompt = engine::Ref<OfferwallPrompt>(prompt);
    }
    // Returns the change in carrots, not the total, so each case stands apart from the ones before
    // it. The 8 s leave time for the payment to reach the save.
    int PaidOnOkay() {
        const int before = SaveManager::save->carrots;
        prompt->Okay();
        Run(8);
        return SaveManager::save->carrots - before;
    }
    OfferwallManager* wall = nullptr;
    OfferwallPrompt* prompt = nullptr;
    FakeOfferwall fake;
};

TEST_F(OfferwallTest, WithoutAServiceThePromptSaysThereAreNoOffers) {
    Start();
    prompt->StartOffer();
    EXPECT_TRUE(prompt->noOffers->activeSelf());
    EXPECT_FALSE(prompt->startOfferwall->activeSelf());
    EXPECT_EQ(PaidOnOkay(), 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("offerwallView"));
}

TEST_F(OfferwallTest, ACreditIsAnnouncedAndPaidOnce) {
    Start();
    wall->UseService(&fake);
    prompt->StartOffer();
    ASSERT_TRUE(prompt->startOfferwall->activeSelf());
    prompt->Okay();
    EXPECT_EQ(fake.shown, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("offerwallView"), 1);
    struct Case {
        int earned, paid;
    };
    // 9999 is still paid in full, while 10000 pays nothing rather than being cut to 9999, though
    // its success layout shows all the same.
    for (const Case c : {Case{120, 120}, Case{9999, 9999}, Case{10000, 0}}) {
        SCOPED_TRACE(c.earned);
        wall->OnCurrencyEarned("carrots", c.earned);
        EXPECT_TRUE(prompt->successfulOfferwall->activeSelf());
        EXPECT_EQ(engine::PlayerPrefs::GetInt("offerwallView"), 0);
        EXPECT_EQ(PaidOnOkay(), c.paid);
        // Confirming again pays nothing more.
        prompt->SuccessOffer();
        EXPECT_EQ(PaidOnOkay(), 0);
    }
}

TEST_F(OfferwallTest, WithAdsOffNothingOpensOrPays) {
    Start();
    wall->UseService(&fake);
    // Set after the service is connected, so the credit and the click must each heed it at the
    // moment they run.
    engine::PlayerPrefs::SetInt("adsoff", 1);
    wall->OnCurrencyEarned("carrots", 50);
    EXPECT_EQ(PaidOnOkay(), 0);
    AdManager::instance->OnClickOfferWall();
    EXPECT_EQ(fake.shown, 0);
}

}  // namespace
