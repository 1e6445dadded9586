/*
 * Runs a small blocking server on its own thread, one connection at a time. The constructor opens
 * the socket and starts Serve, which polls for a client and passes it to Handle; Handle reads the
 * request, records it, calls the handler and sends the reply. The request list is shared with the
 * test thread under a mutex, and an atomic flag ends the loop.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A one-thread HTTP server on 127.0.0.1 for tests: the handler gets the method, the request
// target and the body, and returns the raw bytes to send (so a test can also send a broken or
// truncated reply). The connection is closed after each reply.
class LocalHttpServer {
public:
    struct Request {
        std::string method, target, body;
    };
    using Handler = std::function<std::string(const Request&)>;

    // The socket listens before the thread starts, so port() is valid and clients can connect as
    // soon as the constructor returns. The thread starts in the body, when the members declared
    // after thread_ exist too.
    explicit LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
        listen_ = ListenOnLoopback(port_);
        thread_ = std::thread([this] { Serve(); });
    }

    // A listening socket on a free port of 127.0.0.1; `port` gets the port.
    static int ListenOnLoopback(int& port) {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname reads the choice back, in network
        // byte order.
        addr.sin_port = 0;
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(s, 8);
        socklen_t len = sizeof addr;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        return s;
    }
    // The order matters: the thread must have ended before its listening socket is closed. The
    // join also waits for a request still being handled.
    ~LocalHttpServer() {
        stop_ = true;
        thread_.join();
        ::close(listen_);
    }

    // Sends each reply in four pieces with this pause between them, so a client can be watched
    // mid-transfer.
    void SetChunkDelay(std::chrono::milliseconds delay) { chunkDelay_ = delay; }

    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Returns a copy, since the server thread may append while the caller reads.
    std::vector<Request> requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

    static std::string Reply(int status, const std::string& body, const std::string& type = "text/csv") {
        return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: " + type +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    // A port on the loopback address where nothing listens.
    static int UnusedPort() {
        // Binding finds a port that is free at that moment. The socket never listens and is closed
        // again, so a connection to the port is refused.
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);
        return ntohs(addr.sin_port);
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // The 20 ms limit makes the loop look at stop_ again even when no client comes; a
            // plain accept would block the destructor's join.
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(listen_, nullptr, nullptr);
            if (c < 0) continue;
            Handle(c);
            ::close(c);
        }
    }

    void Handle(int c) {
        std::string data;
        char buf[4096];
        std::size_t headerEnd = std::string::npos;
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            // A client that leaves before its headers are complete is neither recorded nor
            // answered.
            if (n <= 0) return;
            data.append(buf, static_cast<std::size_t>(n));
        }
        Request r;
        const auto firstLine = data.substr(0, data.find("\r\n"));
        r.method = firstLine.substr(0, firstLine.find(' '));
        // For "GET /a.csv HTTP/1.1", t0 is 4 and the next space is at 10, so the target is the 6
        // characters "/a.csv".
        const auto t0 = firstLine.find(' ') + 1;
        r.target = firstLine.substr(t0, firstLine.find(' ', t0) - t0);
        std::size_t length = 0;
        const auto cl = data.find("Content-Length: ");
        // The 16 skips "Content-Length: " itself, and stoul stops at the line end. The name is
        // matched in exactly this spelling, and a match after headerEnd belongs to the body and is
        // ignored.
        if (cl != std::string::npos && cl < headerEnd) length = std::stoul(data.substr(cl + 16));
        // The last recv may already have brought part of the body, so only the rest is read below.
        r.body = data.substr(headerEnd + 4);
        while (r.body.size() < length) {
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            r.body.append(buf, static_cast<std::size_t>(n));
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Recorded before the reply goes out, so a client that has its answer finds its
            // request in requests(). The lock is released before the handler runs, which may
            // therefore call requests() itself.
            requests_.push_back(r);
        }
        const std::string reply = handler_(r);
        // Rounding up this way gives at most four pieces: 10 bytes go as 3, 3, 3 and 1. The + 1
        // also keeps the piece above zero for replies under 4 bytes, where the loop would
        // otherwise never advance.
        const std::size_t piece = chunkDelay_.count() > 0 ? reply.size() / 4 + 1 : reply.size();
        std::size_t sent = 0;
        while (sent < reply.size()) {
            const std::size_t end = std::min(reply.size(), sent + piece);
            while (sent < end) {
                // send may take fewer bytes than offered, hence the inner loop. MSG_NOSIGNAL turns
                // a client that hung up into an error return instead of a SIGPIPE that would end
                // the test process.
                const ssize_t n = ::send(c, reply.data() + sent, end - sent, MSG_NOSIGNAL);
                if (n <= 0) return;
                sent += static_cast<std::size_t>(n);
            }
            if (chunkDelay_.count() > 0 && sent < reply.size()) std::this_thread::sleep_for(chunkDelay_);
        }
    }

    Handler handler_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::chrono::milliseconds chunkDelay_{0};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
};
