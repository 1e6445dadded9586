#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct WebRequestOptions {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{60'000};
    std::size_t maxResponseBytes = 16u << 20;
    // Certificate authorities (PEM) trusted instead of the system's, for a server with a private
    // certificate; empty: the system's. Verification itself is never switched off.
    std::string trustedCertificatesPem;
};

// One HTTP(S) request, run by libcurl's multi interface without a thread of its own. The world
// calls PollAll() once per frame; transfers advance there and finished requests call their
// callback right there, on the calling (main) thread, so game code never needs a lock.
// TLS certificates and host names are always verified; every request has a connect timeout, a
// total timeout and a cap on the response size, so a stuck or hostile server cannot hold the
// game or fill its memory.
class WebRequest {
public:
    enum class Result {
        InProgress,
        Success,
        ConnectionError,      // no connection, timeout, TLS failure, transfer cut short
        ProtocolError,        // the server answered with an HTTP error status
        DataProcessingError,  // the reply broke a limit (too large)
        Aborted,
    };

    using Options = WebRequestOptions;

    using Callback = std::function<void(const WebRequest&)>;
    using Form = std::vector<std::pair<std::string, std::string>>;

    // Only http and https addresses are accepted; anything else finishes at the next poll with
    // a ConnectionError, never silently. Redirects are followed (five at most) to http or https
    // addresses, and only to https once the request started on https: a secure request never
    // continues in the clear.
    static std::shared_ptr<WebRequest> Get(const std::string& url, Callback onDone = {}, Options options = {});
    static std::shared_ptr<WebRequest> PostForm(const std::string& url, const Form& form, Callback onDone = {},
                                                Options options = {});

    // Advances every running transfer and runs the callbacks of those that finished.
    static void PollAll();
    static std::size_t Running();
    // For command-line tools with no frame loop: polls until nothing runs or the time is up.
    static bool WaitAll(std::chrono::milliseconds limit);

    // Percent-encodes everything except the unreserved characters, so outside text can be put
    // into a path or a query without changing its structure.
    static std::string Escape(std::string_view text);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool isDone() const { return result_ != Result::InProgress; }
    Result result() const { return result_; }
    long responseCode() const { return responseCode_; }
    const std::string& url() const { return url_; }
    const std::string& text() const { return body_; }   // the downloaded bytes, in memory
    const std::string& error() const { return error_; }
    const std::string& contentType() const { return contentType_; }
    // The connection closed before the announced length arrived.
    bool cutShort() const { return cutShort_; }
    // Progress while running: bytes so far, and the announced total (0 when not announced).
    std::uint64_t bytesReceived() const { return bytesReceived_; }
    std::uint64_t bytesTotal() const { return bytesTotal_; }
    // 0 to 1; while the total is unknown it stays at 0 until the end.
    float downloadProgress() const;

    // Stops the transfer; the callback runs at the next poll with Result::Aborted.
    void Abort();

private:
    struct Impl;
    friend struct Impl;
    WebRequest() = default;
    static std::shared_ptr<WebRequest> Start(const std::string& url, const std::string* postBody, Callback onDone,
                                             Options options);

    std::string url_;
    std::string body_;
    std::string error_;
    std::string contentType_;
    std::string postBody_;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::uint64_t bytesReceived_ = 0;
    std::uint64_t bytesTotal_ = 0;
    std::size_t maxBytes_ = 0;
    bool tooLarge_ = false;
    bool cutShort_ = false;
    bool secure_ = false;
    bool abortRequested_ = false;
    Callback onDone_;
    void* easy_ = nullptr;
    char errorBuffer_[256] = {};
};

}  // namespace engine
