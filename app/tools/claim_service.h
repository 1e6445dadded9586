#pragma once
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "online/orvan_net_promo.h"

// A stand-in for the maker's reward-claim service, for tests and development: it listens on the
// loopback address only and answers "POST /api/claimV2/" (form fields "uuid" and "reward") from a
// rewards file. Each code is answered once per device; a second claim gets the service's "used"
// answer, an unknown code its "unknown" one (both without a game, as the real service's refusals).
// An entry can also answer for another game, with an HTTP error, with a body as written (to send
// something malformed), late, or padded out to any size.
//
// The rewards file:
//   { "codes": [
//       { "code": "carrotparty", "reply": "A basket for you!",
//         "bundles": [ { "reward_type": "carrots", "quantity": 500 } ] },
//       { "code": "elsewhere", "game": "Moonlit Harbour", "reply": "...", "bundles": [] },
//       { "code": "garbled", "raw": "{\"game\": \"Pilco\", \"bundles\": 3" },
//       { "code": "sleepy", "delayMs": 3000, "reply": "...", "bundles": [] },
//       { "code": "broken", "status": 500 },
//       { "code": "enormous", "padBytes": 200000, "reply": "...", "bundles": [] } ] }
class ClaimService {
public:
    struct Entry {
        std::string code;
        std::string game = "Pilco";
        std::string reply;
        std::vector<NetRewardBundle> bundles;
        int status = 200;
        std::optional<std::string> raw;
        int delayMs = 0;
        int padBytes = 0;
        template <class V> void Fields(V& v) {
            v("code", code);
            v("game", game);
            v("reply", reply);
            v("bundles", bundles);
            v("status", status);
            v("raw", raw);
            v("delayMs", delayMs);
            v("padBytes", padBytes);
        }
    };
    struct Rewards {
        std::vector<Entry> codes;
        template <class V> void Fields(V& v) { v("codes", codes); }
    };
    struct Claim {
        std::string uuid, reward;
    };

    static std::optional<Rewards> ReadRewards(std::string_view text, std::string* error);

    // Listening when this returns (port 0: any free port); none, with the reason, otherwise.
    static std::unique_ptr<ClaimService> Start(Rewards rewards, int port, std::string* error);
    ~ClaimService();
    ClaimService(const ClaimService&) = delete;
    ClaimService& operator=(const ClaimService&) = delete;

    int port() const { return port_; }
    std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<Claim> claims() const;
    // Runs until Stop (from another thread or a signal).
    void Wait();
    void Stop();

    // The answer to one request, as the service sends it (status line, headers, body); what the
    // server thread calls, and what the tests of the answers use without a socket.
    std::string Answer(std::string_view method, std::string_view target, std::string_view body);

private:
    ClaimService() = default;
    void Serve();
    void Handle(int connection);

    Rewards rewards_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<Claim> claims_;
    std::set<std::pair<std::string, std::string>> used_;
};

// pilco claim-service --rewards FILE [--port N]
int RunClaimServiceTool(const std::vector<std::string>& args);
