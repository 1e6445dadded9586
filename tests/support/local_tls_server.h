/*
 * Serves like LocalHttpServer, whose ListenOnLoopback it borrows, with a TLS session around each
 * connection. The constructor loads the OpenSSL functions, then the certificate and key, and only
 * then opens the port and starts the thread, so a port of 0 means that setup stopped on the way.
 * Serve does the handshake and Handle the exchange, one client at a time. The recorded targets are
 * shared with the test under a mutex.
 */
#pragma once
#include <dlfcn.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/files.h"
#include "tests/support/local_http_server.h"

// A one-thread HTTPS server on 127.0.0.1 for tests, with the self-signed loopback certificate of
// tests/fixtures/tls. OpenSSL's library is opened at run time: libcurl already brings it onto
// every machine the game builds on, while its headers are not always installed. The handler
// gets the request target and returns the raw reply; the connection closes after each one.
class LocalTlsServer {
public:
    using Handler = std::function<std::string(const std::string& target)>;

    static std::string CertificateFile() { return std::string(PILCO_TEST_FIXTURES) + "/tls/loopback-cert.pem"; }
    static std::string KeyFile() { return std::string(PILCO_TEST_FIXTURES) + "/tls/loopback-key.pem"; }
    // Gives an empty string when the file cannot be read.
    static std::string CertificatePem() { return engine::files::ReadFile(CertificateFile()).value_or(""); }

    explicit LocalTlsServer(Handler handler) : handler_(std::move(handler)) {
        // Each early return leaves port_ at 0 and no thread running, which is what ready()
        // reports.
        if (!ssl_.Load()) return;
        ctx_ = ssl_.CTX_new(ssl_.TLS_server_method());
        if (!ctx_ || ssl_.CTX_use_certificate_chain_file(ctx_, CertificateFile().c_str()) != 1 ||
            ssl_.CTX_use_PrivateKey_file(ctx_, KeyFile().c_str(), 1 /* PEM */) != 1)
            return;
        listen_ = LocalHttpServer::ListenOnLoopback(port_);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalTlsServer() {
        stop_ = true;
        // After a failed setup there may be no thread, socket or context, so each is checked.
        // Joining a thread that was never started would throw. The context goes last, because
        // Serve makes its sessions from it.
        if (thread_.joinable()) thread_.join();
        if (listen_ >= 0) ::close(listen_);
        if (ctx_) ssl_.CTX_free(ctx_);
    }

    // False when OpenSSL or the certificate could not be loaded (the test says so and skips).
    bool ready() const { return port_ != 0; }
    int port() const { return port_; }
    std::string base() const { return "https://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> targets() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return targets_;
    }

private:
    // The OpenSSL functions as pointers, filled by Load. The signatures are written by hand with
    // void for the library's own types, so the compiler cannot check them against OpenSSL; a
    // changed one must match the library exactly.
    struct Ssl {
        using Ctx = void;
        using Conn = void;
        const void* (*TLS_server_method)() = nullptr;
        Ctx* (*CTX_new)(const void*) = nullptr;
        void (*CTX_free)(Ctx*) = nullptr;
        int (*CTX_use_certificate_chain_file)(Ctx*, const char*) = nullptr;
        int (*CTX_use_PrivateKey_file)(Ctx*, const char*, int) = nullptr;
        Conn* (*New)(Ctx*) = nullptr;
        void (*Free)(Conn*) = nullptr;
        int (*SetFd)(Conn*, int) = nullptr;
        int (*Accept)(Conn*) = nullptr;
        int (*Read)(Conn*, void*, int) = nullptr;
        int (*Write)(Conn*, const void*, int) = nullptr;
        int (*Shutdown)(Conn*) = nullptr;

        // True only if the library opens and every symbol is found; the chain stops at the first
        // one missing. The library is left open, because the pointers are valid only while it is
        // loaded.
        bool Load() {
            void* lib = ::dlopen("libssl.so.3", RTLD_NOW);
            if (!lib) return false;
            auto get = [lib](auto& fn, const char* name) {
                // The cast takes its type from the member passed in, so each pointer's signature
                // is written just once, at its declaration.
                fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(lib, name));
                return fn != nullptr;
            };
            return get(TLS_server_method, "TLS_server_method") && get(CTX_new, "SSL_CTX_new") &&
                   get(CTX_free, "SSL_CTX_free") &&
                   get(CTX_use_certificate_chain_file, "SSL_CTX_use_certificate_chain_file") &&
                   get(CTX_use_PrivateKey_file, "SSL_CTX_use_PrivateKey_file") && get(New, "SSL_new") &&
                   get(Free, "SSL_free") && get(SetFd, "SSL_set_fd") && get(Accept, "SSL_accept") &&
                   get(Read, "SSL_read") && get(Write, "SSL_write") && get(Shutdown, "SSL_shutdown");
        }
    };

    void Serve() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // Waits at most 20 ms, so that stop_ is noticed without a client.
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(listen_, nullptr, nullptr);
            if (c < 0) continue;
            // Two seconds at most for each read. A client that connects and stays silent would
            // otherwise hold the only thread, and with it the destructor's join.
            timeval timeout{2, 0};
            ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
            void* conn = ssl_.New(ctx_);
            ssl_.SetFd(conn, c);
            // A failed handshake, for example when the client rejects the certificate, skips
            // Handle: no target is recorded and the handler is not called.
            if (ssl_.Accept(conn) == 1) Handle(conn);
            ssl_.Shutdown(conn);
            // Freeing the session does not close a descriptor given with SSL_set_fd, so the socket
            // is closed separately afterwards.
            ssl_.Free(conn);
            ::close(c);
        }
    }

    void Handle(void* conn) {
        std::string data;
        char buf[4096];
        // Reads up to the blank line that ends the headers; a request body is not collected, as
        // the handler gets only the target.
        while (data.find("\r\n\r\n") == std::string::npos) {
            const int n = ssl_.Read(conn, buf, sizeof buf);
            if (n <= 0) return;
            data.append(buf, static_cast<std::size_t>(n));
        }
        const auto firstLine = data.substr(0, data.find("\r\n"));
        // Takes the text between the first two spaces: "GET /x HTTP/1.1" gives "/x".
        const auto t0 = firstLine.find(' ') + 1;
        const std::string target = firstLine.substr(t0, firstLine.find(' ', t0) - t0);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Stored before the reply is written, so a client that has its answer finds its target
            // in targets().
            targets_.push_back(target);
        }
        const std::string reply = handler_(target);
        // One call is enough: on a blocking socket SSL_write by default returns only when the
        // whole buffer is written or an error occurs.
        ssl_.Write(conn, reply.data(), static_cast<int>(reply.size()));
    }

    Handler handler_;
    Ssl ssl_;
    void* ctx_ = nullptr;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
};
