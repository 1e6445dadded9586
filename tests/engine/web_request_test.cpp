/*
 * Runs real requests against small HTTP and TLS servers on the loopback interface. Starting a
 * request returns a shared handle at once; the work moves on through PollAll, which also runs the
 * callbacks, so a test has to keep polling until the handle reports it is done. Most tests leave
 * that to Wait and then look at the handle's result, text and error, or at the requests the server
 * recorded.
 */
#include "engine/net/web_request.h"

#include <gtest/gtest.h>

#include "tests/support/local_http_server.h"
#include "tests/support/local_tls_server.h"

using engine::WebRequest;
using namespace std::chrono_literals;

namespace {
// Polls until the request is done or ten seconds have passed. Running out of time is not reported
// here: the caller's checks on the result have to show it.
void Wait(const std::shared_ptr<WebRequest>& r) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!r->isDone() && std::chrono::steady_clock::now() < end) {
        WebRequest::PollAll();
        std::this_thread::sleep_for(1ms);
    }
}
}  // namespace

TEST(WebRequest, GetRunsItsCallbackDuringThePoll) {
    LocalHttpServer server([](const auto& r) { return LocalHttpServer::Reply(200, "hello " + r.target, "text/plain"); });
    int calls = 0;
    std::string seen;
    auto r = WebRequest::Get(server.base() + "/a?b=c", [&](const WebRequest& done) {
        ++calls;
        seen = done.text();
    });
    // The callback writes to locals of this test, and nothing has polled yet, so the count must
    // still be zero.
    EXPECT_EQ(calls, 0);  // never from inside Get
    Wait(r);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(r->result(), WebRequest::Result::Success);
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(seen, "hello /a?b=c");
    EXPECT_EQ(r->contentType(), "text/plain");
    EXPECT_EQ(r->downloadProgress(), 1.0f);
}

// A space becomes %20, not a plus sign, and the & and = inside values are encoded, so the server
// can still tell them from the ones that separate the fields. The fields keep the order in which
// they were given.
TEST(WebRequest, PostFormEncodesTheFields) {
    LocalHttpServer server([](const auto&) { return LocalHttpServer::Reply(200, "{}", "application/json"); });
    auto r = WebRequest::PostForm(server.base() + "/api/claimV2/", {{"uuid", "a b&c"}, {"reward", "CARROT=1"}});
    Wait(r);
    ASSERT_EQ(r->result(), WebRequest::Result::Success);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "POST");
    EXPECT_EQ(server.requests()[0].body, "uuid=a%20b%26c&reward=CARROT%3D1");
}

// Five ways to fail, told apart by the result, with cutShort separating a reply that broke off
// from a connection that was not made.
TEST(WebRequest, FailuresAreToldApart) {
    LocalHttpServer server([](const auto& r) -> std::string {
        if (r.target == "/missing") return LocalHttpServer::Reply(404, "no");
        if (r.target == "/big") return LocalHttpServer::Reply(200, std::string(5000, 'x'));
        // Announces more than it sends, then closes.
        return "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\nonly this";
    });
    WebRequest::Options small;
    // The reply to /big is 5000 bytes, five times this limit.
    small.maxResponseBytes = 1000;
    auto missing = WebRequest::Get(server.base() + "/missing");
    auto big = WebRequest::Get(server.base() + "/big", {}, small);
    auto cut = WebRequest::Get(server.base() + "/cut");
    auto closed = WebRequest::Get("http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/");
    auto notWeb = WebRequest::Get("file:///etc/passwd");
    // PollAll takes no particular request, so the others can move on while one is being waited
    // for.
    for (auto* r : {&missing, &big, &cut, &closed, &notWeb}) Wait(*r);

    EXPECT_EQ(missing->result(), WebRequest::Result::ProtocolError);
    // A 404 is a complete reply, so the status code is there to read although the request counts
    // as failed.
    EXPECT_EQ(missing->responseCode(), 404);
    EXPECT_EQ(big->result(), WebRequest::Result::DataProcessingError);
    EXPECT_LE(big->text().size(), 1000u);
    // The reply announces 1000 bytes and ends after 9. Without the check against the announced
    // length it would pass for a short success.
    EXPECT_EQ(cut->result(), WebRequest::Result::ConnectionError);
    EXPECT_TRUE(cut->cutShort());
    EXPECT_EQ(closed->result(), WebRequest::Result::ConnectionError);
    EXPECT_FALSE(closed->cutShort());
    EXPECT_EQ(notWeb->result(), WebRequest::Result::ConnectionError);
    for (auto* r : {&missing, &big, &cut, &closed, &notWeb}) EXPECT_FALSE((*r)->error().empty());
}

TEST(WebRequest, ProgressIsReadableWhileRunning) {
    LocalHttpServer server([](const auto&) { return LocalHttpServer::Reply(200, std::string(40000, 'p')); });
    // Spreads the body over time, so that polls fall between its pieces.
    server.SetChunkDelay(60ms);
    auto r = WebRequest::Get(server.base() + "/slow");
    bool sawPartial = false;
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!r->isDone() && std::chrono::steady_clock::now() < end) {
        WebRequest::PollAll();
        // The poll just above may have finished the request, so isDone is asked again; only a body
        // partly received counts as a partial view.
        if (!r->isDone() && r->bytesReceived() > 0 && r->bytesReceived() < 40000) {
            sawPartial = true;
            EXPECT_EQ(r->bytesTotal(), 40000u);
            EXPECT_GT(r->downloadProgress(), 0.0f);
            EXPECT_LT(r->downloadProgress(), 1.0f);
        }
        std::this_thread::sleep_for(2ms);
    }
    // Without this the test would pass even if the checks inside the loop had not run once.
    EXPECT_TRUE(sawPartial);
    EXPECT_EQ(r->text().size(), 40000u);
}

// The second request is started from inside PollAll, while it is running the first one's callback,
// so PollAll has to cope with a new request arriving midway.
TEST(WebRequest, CallbackMayStartAnotherRequest) {
    LocalHttpServer server([](const auto& r) { return LocalHttpServer::Reply(200, r.target); });
    std::shared_ptr<WebRequest> second;
    auto first = WebRequest::Get(server.base() + "/one", [&](const WebRequest&) {
        second = WebRequest::Get(server.base() + "/two");
    });
    Wait(first);
    // Stops the test if the callback did not run, because Wait would otherwise go through a null
    // pointer.
    ASSERT_TRUE(second);
    Wait(second);
    EXPECT_EQ(second->text(), "/two");
}

TEST(WebRequest, EscapeKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(WebRequest::Escape("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(WebRequest::Escape("a/b?c=d&e f#"), "a%2Fb%3Fc%3Dd%26e%20f%23");
    // Encoding works on bytes, not characters: é is two bytes in UTF-8 and gives two escapes.
    EXPECT_EQ(WebRequest::Escape("é"), "%C3%A9");
}

// A request that starts on https stays on https through its redirects; one on http may move to
// either. Each row: where the first reply sends the request, and whether it may go there.
TEST(WebRequest, RedirectsNeverLeaveHttps) {
    LocalHttpServer plain([](const auto& r) { return LocalHttpServer::Reply(200, "plain " + r.target, "text/plain"); });
    // The server's handler holds this by reference and reads it when /start is asked for. Each
    // round therefore sets it before its request and waits for that request to end before the next
    // round changes it.
    std::string location;
    LocalTlsServer secure([&](const std::string& target) {
        if (target == "/start")
            return "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        return LocalHttpServer::Reply(200, "secure " + target, "text/plain");
    });
    if (!secure.ready()) GTEST_SKIP() << "OpenSSL's library or the loopback certificate could not be loaded";
    engine::WebRequestOptions trust;
    trust.trustedCertificatesPem = LocalTlsServer::CertificatePem();

    struct Case {
        std::string location;
        bool followed;
        std::string body;
    };
    const Case cases[] = {
        {secure.base() + "/next", true, "secure /next"},
        {plain.base() + "/sheet", false, ""},
        {"HTTP://127.0.0.1:" + std::to_string(plain.port()) + "/sheet", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        location = c.location;
        auto r = WebRequest::Get(secure.base() + "/start", {}, trust);
        Wait(r);
        if (c.followed) {
            EXPECT_EQ(r->result(), WebRequest::Result::Success) << r->error();
            EXPECT_EQ(r->text(), c.body);
        } else {
            EXPECT_EQ(r->result(), WebRequest::Result::ConnectionError);
            // A rejected certificate also ends as ConnectionError, so only the message shows that
            // the redirect was the reason.
            EXPECT_EQ(r->error(), "refused a redirect from https to an address that is not https");
            EXPECT_EQ(r->text(), "");
        }
    }
    // The refusal has to come before any connection is made. This check must stay above the next
    // part, which sends a request to the plain server on purpose.
    EXPECT_TRUE(plain.requests().empty()) << "nothing reached the plain server";

    // Starting on http, a redirect may stay on http.
    LocalHttpServer hop([&](const auto& r) {
        if (r.target == "/start")
            return "HTTP/1.1 302 Found\r\nLocation: " + plain.base() + "/sheet\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        return LocalHttpServer::Reply(404, "", "text/plain");
    });
    auto r = WebRequest::Get(hop.base() + "/start");
    Wait(r);
    EXPECT_EQ(r->result(), WebRequest::Result::Success) << r->error();
    EXPECT_EQ(r->text(), "plain /sheet");
    // And the certificate is checked for real: without the trust it is refused.
    auto untrusted = WebRequest::Get(secure.base() + "/next");
    Wait(untrusted);
    EXPECT_EQ(untrusted->result(), WebRequest::Result::ConnectionError);
}
