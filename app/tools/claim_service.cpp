/*
 * Runs a small HTTP server on its own thread, and the command that starts it from a rewards file.
 * Serve takes one connection at a time and hands it to Handle, which reads the request and sends
 * back what Answer returns. Answer looks the code up in rewards_, which stays unchanged once the
 * thread runs, and notes claims in claims_ and used_ under mutex_. Setting stop_ ends the accept
 * loop and cuts a delayed answer short.
 */
#include "app/tools/claim_service.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "app/tools/cli.h"
#include "engine/io/files.h"
#include "engine/io/json.h"

namespace {

constexpr std::size_t kLargestRequest = 16 * 1024;
constexpr const char* kPath = "/api/claimV2/";

std::atomic<ClaimService*> g_running{nullptr};

void OnSignal(int) {
    if (ClaimService* s = g_running.load()) s->Stop();
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 413: return "Payload Too Large";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

std::string Http(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns '+' into a space and %XX into a byte, so "a%2Bb+c" gives "a+b c". A '%' without two hex
// digits after it is kept as written, as in "50%".
std::string FormDecode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out.push_back(' ');
        } else if (s[i] == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2])));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

// Splits at '&' and '=' before decoding, so an encoded %26 does not cut a value:
// "uuid=a%26b&reward=x" gives "a&b" for uuid. The first match wins, and a missing field reads the
// same as an empty one.
std::string Field(std::string_view form, std::string_view name) {
    std::size_t from = 0;
    while (from <= form.size()) {
        const std::size_t amp = form.find('&', from);
        const std::string_view pair = form.substr(from, amp == std::string_view::npos ? std::string_view::npos : amp - from);
        const std::size_t eq = pair.find('=');
        if (FormDecode(pair.substr(0, eq)) == name) return eq == std::string_view::npos ? "" : FormDecode(pair.substr(eq + 1));
        if (amp == std::string_view::npos) break;
        from = amp + 1;
    }
    return {};
}

std::string Stamp() {
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
    return buf;
}

struct Refusal {
    std::string slug, status, reply;
    template <class V> void Fields(V& v) {
        v("slug", slug);
        v("status", status);
        v("reply", reply);
    }
};

}  // namespace

// An entry with an empty code is refused because Answer turns an empty reward away, so it could
// not be claimed. Repeated codes are accepted; Answer uses the last of them.
std::optional<ClaimService::Rewards> ClaimService::ReadRewards(std::string_view text, std::string* error) {
    Rewards rewards;
    if (!engine::FromJson(text, rewards, error)) return std::nullopt;
    for (const auto& e : rewards.codes) {
        if (e.code.empty()) {
            if (error) *error = "an entry of \"codes\" has no \"code\"";
            return std::nullopt;
        }
    }
    return rewards;
}

std::unique_ptr<ClaimService> ClaimService::Start(Rewards rewards, int port, std::string* error) {
    std::unique_ptr<ClaimService> s(new ClaimService());
    s->rewards_ = std::move(rewards);
    s->listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s->listen_ < 0) {
        if (error) *error = std::strerror(errno);
        return nullptr;
    }
    int one = 1;
    ::setsockopt(s->listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // The loopback address only: this answers whoever asks, so nobody else may ask.
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::bind(s->listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(s->listen_, 16) != 0) {
        if (error) *error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
        ::close(s->listen_);
        // The return destroys s, and its destructor closes listen_ unless it is negative; without
        // this the descriptor would be closed twice.
        s->listen_ = -1;
        return nullptr;
    }
    socklen_t len = sizeof addr;
    ::getsockname(s->listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    // With port 0 the system picks the port, so the real one is read back for port() and host().
    s->port_ = ntohs(addr.sin_port);
    // The object stays where it is when the unique_ptr is moved, and its destructor joins the
    // thread, so this pointer outlives its use. Everything Serve reads must be set before the
    // thread starts.
    ClaimService* raw = s.get();
    s->thread_ = std::thread([raw] { raw->Serve(); });
    return s;
}

// The join must come before the close, as Serve may still be polling or accepting on listen_.
ClaimService::~ClaimService() {
    Stop();
    if (thread_.joinable()) thread_.join();
    if (listen_ >= 0) ::close(listen_);
}

void ClaimService::Stop() { stop_ = true; }

void ClaimService::Wait() {
    if (thread_.joinable()) thread_.join();
}

std::vector<ClaimService::Claim> ClaimService::claims() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return claims_;
}

void ClaimService::Serve() {
    while (!stop_) {
        pollfd p{listen_, POLLIN, 0};
        // The 50 ms limit lets an idle server notice stop_; a timeout or an interrupted poll goes
        // round again.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int c = ::accept(listen_, nullptr, nullptr);
        if (c < 0) continue;
        // A client that stops sending is given up, so one stuck peer cannot hold the service.
        timeval timeout{5, 0};
        ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        Handle(c);
        ::close(c);
    }
}

void ClaimService::Handle(int c) {
    std::string data;
    char buf[4096];
    std::size_t headerEnd;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        // Checked before each read, so the headers may pass the limit by one buffer: at most 16384
        // + 4096 = 20480 bytes are held here.
        if (data.size() > kLargestRequest) {
            const std::string reply = Http(413, "{}");
            ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            return;
        }
        const ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) return;
        data.append(buf, static_cast<std::size_t>(n));
    }
    const std::string_view head(data.data(), headerEnd);
    const std::string_view firstLine = head.substr(0, head.find("\r\n"));
    const std::size_t sp1 = firstLine.find(' ');
    // In "POST /api/claimV2/ HTTP/1.1" sp1 is 4 and sp2 is 18, so the target is the 13 characters
    // from 5. Without a second space it runs to the end of the line; without any space it is
    // empty, which Answer meets with a 404.
    const std::size_t sp2 = firstLine.find(' ', sp1 == std::string_view::npos ? 0 : sp1 + 1);
    const std::string method(firstLine.substr(0, sp1));
    const std::string target(sp1 == std::string_view::npos ? "" : firstLine.substr(sp1 + 1, sp2 - sp1 - 1));
    std::size_t length = 0;
    for (std::size_t at = 0; at < head.size();) {
        const std::size_t end = std::min(head.find("\r\n", at), head.size());
        std::string line(head.substr(at, end - at));
        for (char& ch : line)
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        // Header names ignore case, hence the lowering above. strtoul skips the space after the
        // colon and gives 0 for text that is no number; without this header the body counts as
        // empty.
        if (line.rfind("content-length:", 0) == 0) length = std::strtoul(line.c_str() + 15, nullptr, 10);
        at = end + 2;
    }
    if (length > kLargestRequest) {
        const std::string reply = Http(413, "{}");
        ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
        return;
    }
    std::string body = data.substr(headerEnd + 4);
    while (body.size() < length) {
        const ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        body.append(buf, static_cast<std::size_t>(n));
    }
    // Bytes past the declared length are dropped; a body cut short by a closed or silent
    // connection is answered with what arrived.
    body.resize(std::min(body.size(), length));
    const std::string reply = Answer(method, target, body);
    // send may take only part of a large reply, so the rest follows in further turns. MSG_NOSIGNAL
    // turns a vanished client into an error here instead of a SIGPIPE that would end the program.
    for (std::size_t sent = 0; sent < reply.size();) {
        const ssize_t n = ::send(c, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// The target must equal kPath exactly, so a missing last slash or an added query gives 404.
// Requests stopped by these first two checks are not recorded as claims.
std::string ClaimService::Answer(std::string_view method, std::string_view target, std::string_view body) {
    if (target != kPath) return Http(404, R"({"status":"no such page"})");
    if (method != "POST") return Http(405, R"({"status":"claims are posted"})");
    const std::string uuid = Field(body, "uuid"), reward = Field(body, "reward");
    const Entry* entry = nullptr;
    bool usedBefore = false;
    {
        // The lock covers the bookkeeping alone, so claims() need not wait out a delayed answer.
        // Claims refused below, for an empty field or an unknown code, are recorded too.
        std::lock_guard<std::mutex> lock(mutex_);
        claims_.push_back({uuid, reward});
        for (const auto& e : rewards_.codes)
            if (e.code == reward) entry = &e;
        // insert reports false for a pair already present: the first claim of "carrotparty" by one
        // uuid leaves usedBefore false, the second makes it true, and another uuid starts afresh.
        if (entry) usedBefore = !used_.insert({uuid, reward}).second;
    }
    if (uuid.empty() || reward.empty()) return Http(400, R"({"status":"uuid and reward are needed"})");
    if (!entry) return Http(200, engine::ToJson(Refusal{reward, "unknown", "There is no such code."}));
    // Late, but never later than the service's own end.
    const auto lateUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(entry->delayMs, 0));
    while (!stop_ && std::chrono::steady_clock::now() < lateUntil) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A raw body goes out with whatever status the entry has. This and the status check come
    // before the used check, so such entries answer the same way on repeated claims.
    if (entry->raw) return Http(entry->status, *entry->raw);
    if (entry->status != 200) return Http(entry->status, R"({"status":"error"})");
    if (usedBefore) return Http(200, engine::ToJson(Refusal{reward, "used", "This code was claimed already."}));
    // The reply the real service sends for a claim it grants.
    NetReward g;
    g.slug = reward;
    g.game = entry->game;
    g.token = "t" + std::to_string(std::hash<std::string>{}(uuid + reward) % 1000000007);
    g.status = "claimed";
    g.created = Stamp();
    g.reply = entry->reply;
    g.bundles = entry->bundles;
    std::string granted = engine::ToJson(g);
    // The padding goes in before the last character, which relies on ToJson ending with the
    // closing brace. A padBytes of 200000 lengthens the body by 200013 bytes, 13 of them for the
    // key and punctuation.
    if (entry->padBytes > 0)
        granted.insert(granted.size() - 1, ",\"padding\":\"" + std::string(static_cast<std::size_t>(entry->padBytes), 'x') + "\"");
    return Http(200, granted);
}

namespace {

constexpr const char* kUsage =
    "usage: pilco claim-service --rewards FILE [--port N]\n"
    "       a stand-in for the reward-claim service on 127.0.0.1, answering POST /api/claimV2/ from\n"
    "       a rewards file (see README); each code once per device. Point the game at it with\n"
    "       PILCO_CLAIM_HOST=http://127.0.0.1:PORT. Stops on Ctrl-C.\n";

}  // namespace

int RunClaimServiceTool(const std::vector<std::string>& argv) {
    cli::Args args(argv, "claim-service");
    if (args.Help()) return cli::Usage("claim-service", "", kUsage);
    const auto file = args.Take("--rewards");
    const auto portText = args.Take("--port");
    // Starting at 0 makes a missing --port ask for any free port. It is empty only after a bad
    // --port text, so the message below can read *portText.
    std::optional<unsigned long long> port = 0;
    if (portText) port = cli::WholeNumber(*portText, 0, 65535);
    if (!file) args.Fail("--rewards FILE is needed");
    if (!port) args.Fail("--port wants a number from 0 to 65535, got \"" + *portText + "\"");
    if (!args.Finish()) return cli::Usage("claim-service", args.Error(), kUsage);

    auto text = engine::files::ReadFile(*file);
    if (!text) {
        std::fprintf(stderr, "pilco claim-service: cannot read %s\n", file->c_str());
        return 1;
    }
    std::string error;
    auto rewards = ClaimService::ReadRewards(*text, &error);
    if (!rewards) {
        std::fprintf(stderr, "pilco claim-service: %s: %s\n", file->c_str(), error.c_str());
        return 1;
    }
    const std::size_t codes = rewards->codes.size();
    auto service = ClaimService::Start(std::move(*rewards), static_cast<int>(*port), &error);
    if (!service) {
        std::fprintf(stderr, "pilco claim-service: %s\n", error.c_str());
        return 1;
    }
    // Set before the handlers are installed, so OnSignal finds the service, and cleared after
    // Wait, before the service is destroyed on return.
    g_running = service.get();
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("claim service listening on %s (%zu codes)\n", service->host().c_str(), codes);
    std::fflush(stdout);
    service->Wait();
    g_running = nullptr;
    return 0;
}
