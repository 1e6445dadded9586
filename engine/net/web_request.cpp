/*
 * Runs HTTP transfers on one shared libcurl multi handle without blocking the caller. Start sets
 * up a request and queues it; nothing moves until PollAll drives libcurl, which calls Write and
 * Progress on the way, then Finish turns each ended transfer into a result and the callbacks run
 * last. WaitAll repeats that until nothing is left or its time is up. The shared state has no
 * lock, so requests must be started, polled and destroyed on one thread.
 */
#include "engine/net/web_request.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

struct WebRequest::Impl {
    CURLM* multi = nullptr;
    // Owning pointers: libcurl holds only raw pointers to a request, so this entry keeps it alive
    // during the transfer even when the caller drops theirs.
    std::vector<std::shared_ptr<WebRequest>> running;
    // Requests that failed before reaching libcurl; they finish at the next poll like the rest.
    std::vector<std::shared_ptr<WebRequest>> refused;
    bool polling = false;

    Impl() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~Impl() {
        // Easy handles have to leave the multi handle before it is cleaned up. Detach also clears
        // easy_, so a request destroyed later does not come back here.
        for (auto& r : running) Detach(*r);
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    static Impl& Get() {
        static Impl impl;
        return impl;
    }

    void Detach(WebRequest& r) {
        if (!r.easy_) return;
        curl_multi_remove_handle(multi, static_cast<CURL*>(r.easy_));
        curl_easy_cleanup(static_cast<CURL*>(r.easy_));
        r.easy_ = nullptr;
    }

    // Taking fewer bytes than offered makes libcurl fail the transfer. The limit itself is still
    // allowed: with maxBytes_ 10 and 8 bytes held, a piece of 2 is kept and a piece of 3 is
    // refused whole.
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<WebRequest*>(user);
        const size_t n = size * count;
        if (r->body_.size() + n > r->maxBytes_) {
            r->tooLarge_ = true;
            return 0;  // libcurl stops the transfer with a write error
        }
        r->body_.append(data, n);
        r->bytesReceived_ = r->body_.size();
        return n;
    }

    // A non-zero return ends the transfer with CURLE_ABORTED_BY_CALLBACK. While the length of the
    // reply is unknown dltotal is 0, and bytesTotal_ is left as it was.
    static int Progress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
        auto* r = static_cast<WebRequest*>(user);
        if (dltotal > 0) r->bytesTotal_ = static_cast<std::uint64_t>(dltotal);
        return r->abortRequested_ ? 1 : 0;
    }

    // Everything is read from the easy handle before Detach frees it; the content type points into
    // the handle's own memory, so it is copied. The causes this class knows are tested before the
    // general connection error, because a reply stopped by Write arrives here as a plain write
    // error.
    void Finish(WebRequest& r, CURLcode code) {
        CURL* easy = static_cast<CURL*>(r.easy_);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        r.responseCode_ = status;
        if (char* type = nullptr; curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
            r.contentType_ = type;
        if (code == CURLE_OK) {
            // libcurl counts any complete reply as a success, so a 404 comes here with CURLE_OK
            // and its body kept.
            if (status >= 400) {
                r.result_ = Result::ProtocolError;
                r.error_ = "HTTP/" + std::to_string(status);
            } else {
                r.result_ = Result::Success;
            }
        } else if (r.tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
            r.result_ = Result::DataProcessingError;
            r.error_ = "reply larger than " + std::to_string(r.maxBytes_) + " bytes";
        } else if (r.abortRequested_ && code == CURLE_ABORTED_BY_CALLBACK) {
            r.result_ = Result::Aborted;
            r.error_ = "aborted";
        } else if (r.secure_ && code == CURLE_UNSUPPORTED_PROTOCOL) {
            r.result_ = Result::ConnectionError;
            r.error_ = "refused a redirect from https to an address that is not https";
        } else {
            r.result_ = Result::ConnectionError;
            // Set when the connection closed before the announced number of bytes had come.
            r.cutShort_ = code == CURLE_PARTIAL_FILE;
            r.error_ = r.errorBuffer_[0] ? std::string(r.errorBuffer_) : std::string(curl_easy_strerror(code));
        }
        Detach(r);
    }
};

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, Callback onDone, Options options) {
    return Start(url, nullptr, std::move(onDone), options);
}

std::shared_ptr<WebRequest> WebRequest::PostForm(const std::string& url, const Form& form, Callback onDone,
                                                 Options options) {
    std::string body;
    for (const auto& [key, value] : form) {
        // Even an empty key and value add "=", so the body is empty only before the first pair,
        // and {a: 1, b: 2} gives "a=1&b=2".
        if (!body.empty()) body.push_back('&');
        body += Escape(key) + "=" + Escape(value);
    }
    return Start(url, &body, std::move(onDone), options);
}

std::shared_ptr<WebRequest> WebRequest::Start(const std::string& url, const std::string* postBody, Callback onDone,
                                              Options options) {
    auto& impl = Impl::Get();
    std::shared_ptr<WebRequest> r(new WebRequest());
    r->url_ = url;
    r->onDone_ = std::move(onDone);
    r->maxBytes_ = options.maxResponseBytes;

    const bool web = url.starts_with("http://") || url.starts_with("https://");
    CURL* easy = web ? curl_easy_init() : nullptr;
    // A failed start still returns a request. Its callback runs from the next PollAll, never from
    // inside Start, so callers handle all failures in one place.
    if (!easy) {
        r->error_ = web ? "cannot start a transfer" : "not a web address: " + url;
        impl.refused.push_back(r);
        return r;
    }
    r->easy_ = easy;
    curl_easy_setopt(easy, CURLOPT_URL, r->url_.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    r->secure_ = url.starts_with("https://");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, r->secure_ ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.trustedCertificatesPem.empty()) {
        // The blob is copied because options is gone when Start returns, long before the
        // handshake.
        curl_blob blob{options.trustedCertificatesPem.data(), options.trustedCertificatesPem.size(), CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    }
    // Keeps libcurl from using signals for its timeouts, which is not safe in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Pilco");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r->errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Impl::Progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, r.get());
    // Progress is off by default in libcurl; without this line Progress would not be called and
    // Abort would have no effect.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    if (postBody) {
        // libcurl does not copy POSTFIELDS, so the body must live in the request, where it stays
        // put until the handle is freed.
        r->postBody_ = *postBody;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r->postBody_.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r->postBody_.size()));
    }
    if (curl_multi_add_handle(impl.multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        r->easy_ = nullptr;
        r->error_ = "cannot start a transfer";
        impl.refused.push_back(r);
        return r;
    }
    impl.running.push_back(r);
    return r;
}

void WebRequest::PollAll() {
    auto& impl = Impl::Get();
    if (impl.polling) return;  // a callback that polls again must not re-enter libcurl
    impl.polling = true;

    std::vector<std::shared_ptr<WebRequest>> finished;
    for (auto& r : impl.refused) {
        r->result_ = Result::ConnectionError;
        finished.push_back(r);
    }
    impl.refused.clear();

    if (!impl.running.empty()) {
        int still = 0;
        curl_multi_perform(impl.multi, &still);
        int left = 0;
        // The message is only valid until its handle is removed, so the result code is passed to
        // Finish by value.
        while (CURLMsg* msg = curl_multi_info_read(impl.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(impl.running.begin(), impl.running.end(),
                                   [&](const auto& r) { return r->easy_ == msg->easy_handle; });
            if (it == impl.running.end()) continue;
            // This copy keeps the request alive once erase drops the entry, which may have been
            // the last owner.
            auto r = *it;
            impl.running.erase(it);
            impl.Finish(*r, msg->data.result);
            finished.push_back(r);
        }
    }
    impl.polling = false;

    // Callbacks run after libcurl is left alone, so they may start new requests freely.
    for (auto& r : finished) {
        if (!r->onDone_) continue;
        // The callback is moved out of the request, so what it captured is let go after the call,
        // even if that is the request itself.
        auto done = std::move(r->onDone_);
        try {
            done(*r);
        } catch (const std::exception& e) {
            LogError(std::string("web request callback failed: ") + e.what());
        }
    }
}

std::size_t WebRequest::Running() {
    auto& impl = Impl::Get();
    return impl.running.size() + impl.refused.size();
}

// Polls at least once, even with a zero limit, and also waits for requests that callbacks start
// meanwhile. Reaching the limit aborts nothing: the rest stay queued for later polls. One sleep
// lasts up to 50 ms, so the return can be that much late.
bool WebRequest::WaitAll(std::chrono::milliseconds limit) {
    auto& impl = Impl::Get();
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        PollAll();
        if (Running() == 0) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        curl_multi_poll(impl.multi, nullptr, 0, 50, nullptr);
    }
}

// Works on bytes, not characters: a space becomes %20 and é, stored as C3 A9, becomes %C3%A9. The
// unsigned type keeps c >> 4 within 0 to 15 for bytes above 0x7F.
std::string WebRequest::Escape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

WebRequest::~WebRequest() {
    if (easy_) Impl::Get().Detach(*this);
}

// Stays at 0 until the end when the length is unknown; 300 of 1200 bytes gives 0.25.
float WebRequest::downloadProgress() const {
    if (isDone()) return 1.0f;
    if (bytesTotal_ == 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(bytesReceived_) / static_cast<float>(bytesTotal_));
}

// Only sets a flag, which Progress reads during a later PollAll; the callback still runs. A
// transfer that completes first keeps its own result.
void WebRequest::Abort() {
    if (isDone()) return;
    abortRequested_ = true;
}

}  // namespace engine
