// The reward-claim client against the local claim service: what it sends, and every answer it can
// get back (granted, used before, another game's, malformed, too large, too slow, unreachable).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/tools/claim_service.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/net/web_request.h"
#include "items/pilco_item_data.h"
#include "online/orvan_net_promo.h"
#include "ui/ui_text.h"
#include "tests/items/item_test_support.h"
#include "tests/persistence/save_test_support.h"
#include "tests/support/local_http_server.h"

namespace {

using namespace savetest;

class ClaimClientTest : public SaveStoreTest {
protected:
    void SetUp() override {
        SaveStoreTest::SetUp();
        PilcoItemData::SetInstance(itemtest::ShippedCatalogue());
        auto text = engine::files::ReadFile(std::string(PILCO_TEST_FIXTURES) + "/online/claim_rewards.json");
        ASSERT_TRUE(text);
        std::string error;
        auto rewards = ClaimService::ReadRewards(*text, &error);
        ASSERT_TRUE(rewards) << error;
        service = ClaimService::Start(std::move(*rewards), 0, &error);
        ASSERT_TRUE(service) << error;
        UseHost(service->host());
        OrvanNetPromo::replyTimeout = std::chrono::milliseconds(800);
        ok = OrvanNetPromo::SuccesfullPromoEvent.Connect([this](const NetReward& r) { granted.push_back(r); });
        failed = OrvanNetPromo::FailedPromoEvent.Connect([this](const std::string& t) { failures.push_back(t); });
    }
    void TearDown() override {
        OrvanNetPromo::SuccesfullPromoEvent.Disconnect(ok);
        OrvanNetPromo::FailedPromoEvent.Disconnect(failed);
        OrvanNetPromo::replyTimeout = std::chrono::milliseconds(15'000);
        ::unsetenv("PILCO_CLAIM_HOST");
        service.reset();
        PilcoItemData::SetInstance(nullptr);
        SaveStoreTest::TearDown();
    }
    static void UseHost(const std::string& host) { ::setenv("PILCO_CLAIM_HOST", host.c_str(), 1); }

    // Claims and waits for the answer, as the frames of the game would.
    void ClaimAndWait(const std::string& code, const std::string& uuid = "device-a") {
        granted.clear();
        failures.clear();
        OrvanNetPromo::Claim(code, uuid);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (OrvanNetPromo::Claiming() && std::chrono::steady_clock::now() < until) {
            engine::WebRequest::PollAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(granted.size() + failures.size(), 1u) << code << ": one event, always";
    }
    static std::string Used() { return engine::PlayerPrefs::GetString("CodesUsed"); }

    std::unique_ptr<ClaimService> service;
    std::vector<NetReward> granted;
    std::vector<std::string> failures;
    int ok = -1, failed = -1;
};

TEST_F(ClaimClientTest, AGrantedClaimIsPostedAsTheServiceWantsAndCountedAsUsed) {
    ClaimAndWait("Carrot Party");
    ASSERT_EQ(granted.size(), 1u) << (failures.empty() ? "" : failures[0]);
    EXPECT_EQ(granted[0].game, "Pilco");
    ASSERT_EQ(granted[0].bundles.size(), 1u);
    EXPECT_EQ(granted[0].bundles[0].reward_type, "carrots");
    EXPECT_EQ(granted[0].bundles[0].quantity, 500);
    const auto claims = service->claims();
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].reward, "carrotparty") << "lower case, spaces removed";
    EXPECT_EQ(claims[0].uuid, "device-a");
    EXPECT_EQ(Used(), "carrotparty,");
    EXPECT_FALSE(Logged(granted[0].token)) << "the reply's token is never written to the log";

    // An empty device id is this computer's own, made once and kept.
    ClaimAndWait("kiteday", "");
    const std::string id = OrvanNetPromo::DeviceIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(service->claims().back().uuid, id);
    EXPECT_EQ(OrvanNetPromo::DeviceIdentifier(), id);
}

TEST_F(ClaimClientTest, EveryRefusalPaysNothingAndSaysWhy) {
    struct Case {
        const char* code;
        const char* says;     // the failure's second line
        bool countedAsUsed;   // may not be tried again
    };
    const Case cases[] = {
        {"harbourlights", OrvanNetPromo::kOtherGameText, true},
        {"nosuchcode", OrvanNetPromo::kRefusedText, true},  // the service's own refusal carries no game
        {"moonrock", OrvanNetPromo::kUnreadableText, false},  // a reward Pilco does not know
        {"mountain", OrvanNetPromo::kUnreadableText, false},  // more than any reward pays
        {"garbled", OrvanNetPromo::kUnreadableText, false},
        {"notjson", OrvanNetPromo::kUnreadableText, false},
        {"enormous", OrvanNetPromo::kUnreadableText, false},
        {"servererror", OrvanNetPromo::kRefusedText, false},
        {"sleepy", OrvanNetPromo::kNetworkText, false},
    };
    for (const auto& c : cases) {
        ClaimAndWait(c.code);
        ASSERT_EQ(failures.size(), 1u) << c.code;
        EXPECT_EQ(failures[0], PromoFailureText(c.says)) << c.code;
        EXPECT_EQ(failures[0].rfind("(=u.u=)\n", 0), 0u) << c.code;
        EXPECT_EQ(OrvanNetPromo::UsedBefore(c.code), c.countedAsUsed) << c.code;
    }
}

TEST_F(ClaimClientTest, ACodeUsedBeforeOnThisDeviceFailsLocallyButOnlyThatCode) {
    ClaimAndWait("carrotparty");
    ASSERT_EQ(granted.size(), 1u);
    ClaimAndWait("carrot party");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], PromoFailureText(OrvanNetPromo::kUsedText));
    EXPECT_EQ(Used(), "carrotparty,") << "recorded once";

    // A code that is the tail of one claimed before is a code of its own.
    engine::PlayerPrefs::SetString("CodesUsed", "mykiteday,");
    ClaimAndWait("kiteday");
    EXPECT_EQ(granted.size(), 1u) << (failures.empty() ? "" : failures[0]);
}

TEST_F(ClaimClientTest, WithoutAServiceNothingIsSentAndNothingChanges) {
    UseHost("http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()));
    ClaimAndWait("carrotparty");
    EXPECT_EQ(failures[0], PromoFailureText(OrvanNetPromo::kNetworkText));
    EXPECT_TRUE(Used().empty()) << "the network failing changes nothing stored";

    for (const char* host : {"", "ftp://example.com", "https://user:secret@example.com", "http://127.0.0.1:1/path"}) {
        UseHost(host);
        ClaimAndWait("carrotparty");
        EXPECT_EQ(failures[0], PromoFailureText(OrvanNetPromo::kNoServiceText)) << host;
    }
    EXPECT_FALSE(Logged("secret")) << "a refused setting is not repeated in the log";
    EXPECT_TRUE(service->claims().empty());
}

}  // namespace
