#include "engine/io/files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine::files {
namespace fs = std::filesystem;
namespace {
fs::path g_dataFolder;
bool g_durable = true;
std::atomic<unsigned> g_tempCounter{0};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
}  // namespace

fs::path DefaultDataFolder() {
    if (const char* dir = std::getenv("PILCO_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "pilco";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/pilco";
    return fs::current_path() / "pilco-data";
}

fs::path DataFolder() {
    if (g_dataFolder.empty()) g_dataFolder = DefaultDataFolder();
    std::error_code ec;
    fs::create_directories(g_dataFolder, ec);
    return g_dataFolder;
}

void SetDataFolder(const fs::path& folder) { g_dataFolder = folder; }

namespace {
bool WriteAtomicNow(const fs::path& path, std::string_view bytes, std::string* error);
}

namespace {

// The writer thread's state. Everything is under one mutex; the bytes of a waiting write are
// shared between the map (for readers) and the thread.
struct Behind {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::map<fs::path, std::shared_ptr<const std::string>> waiting;  // newest bytes per file
    std::deque<fs::path> order;                                       // files in the order asked
    std::set<fs::path> queued;                                        // the files in `order`
    std::vector<std::string> errors;
    bool busy = false;
    bool stop = false;
    bool on = false;
    std::thread thread;

    ~Behind() {
        {
            std::unique_lock lock(mutex);
            idle.wait(lock, [this] { return order.empty() && !busy; });
            stop = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || !order.empty(); });
            if (order.empty()) return;
            const fs::path path = order.front();
            order.pop_front();
            queued.erase(path);
            auto bytes = waiting[path];
            busy = true;
            lock.unlock();
            std::string error;
            const bool ok = WriteAtomicNow(path, *bytes, &error);
            lock.lock();
            busy = false;
            if (!ok) errors.push_back(error);
            // A newer version may have arrived meanwhile; it stays waiting for its own turn.
            auto it = waiting.find(path);
            if (it != waiting.end() && it->second == bytes) waiting.erase(it);
            if (order.empty()) idle.notify_all();
        }
    }
};

Behind& TheBehind() {
    static Behind behind;
    return behind;
}

std::shared_ptr<const std::string> Waiting(const fs::path& path) {
    auto& b = TheBehind();
    std::lock_guard lock(b.mutex);
    auto it = b.waiting.find(path);
    return it == b.waiting.end() ? nullptr : it->second;
}

}  // namespace

void SetWriteBehind(bool on) {
    auto& b = TheBehind();
    if (!on) FlushWrites();
    std::lock_guard lock(b.mutex);
    b.on = on;
    if (on && !b.thread.joinable()) b.thread = std::thread([&b] { b.Run(); });
}

bool WriteBehind() {
    auto& b = TheBehind();
    std::lock_guard lock(b.mutex);
    return b.on;
}

bool WriteFileBehind(const fs::path& path, std::string_view bytes, std::string* error) {
    auto& b = TheBehind();
    {
        std::lock_guard lock(b.mutex);
        if (b.on) {
            b.waiting[path] = std::make_shared<const std::string>(bytes);
            // Already in line: the newer bytes simply take that place. A file being written
            // right now is not in line any more and queues again.
            if (b.queued.insert(path).second) b.order.push_back(path);
            b.wake.notify_one();
            return true;
        }
    }
    return WriteFileAtomic(path, bytes, error);
}

void FlushWrites() {
    auto& b = TheBehind();
    std::unique_lock lock(b.mutex);
    b.idle.wait(lock, [&b] { return b.order.empty() && !b.busy; });
}

std::vector<std::string> TakeWriteErrors() {
    auto& b = TheBehind();
    std::lock_guard lock(b.mutex);
    return std::exchange(b.errors, {});
}

std::optional<std::string> ReadFile(const fs::path& path) {
    if (auto waiting = Waiting(path)) return *waiting;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}




bool WriteFileAtomic(const fs::path& path, std::string_view bytes, std::string* error) {
    // A waiting version of this file must not land after this one.
    if (Waiting(path)) FlushWrites();
    return WriteAtomicNow(path, bytes, error);
}

namespace {
bool WriteAtomicNow(const fs::path& path, std::string_view bytes, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + std::strerror(errno);
        return false;
    };
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    const fs::path tmp = path.string() + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + tmp.string());
    if (!WriteAll(fd, bytes) || (g_durable && ::fdatasync(fd) != 0)) {
        auto saved = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("cannot write " + tmp.string());
    }
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return fail("cannot close " + tmp.string());
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        auto saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("cannot replace " + path.string());
    }
    // The folder is not synced after the rename: if power fails before the rename reaches
    // the disk, the previous file is still there whole, which is all atomicity promises.
    return true;
}
}  // namespace

int RemoveStaleTemporaries(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const auto at = name.rfind(".tmp");
        if (at == std::string::npos) continue;
        // "<target>.tmp<pid>-<n>", as WriteAtomicNow names them.
        const std::string tail = name.substr(at + 4);
        const auto dash = tail.find('-');
        if (dash == std::string::npos || dash == 0) continue;
        const std::string pid = tail.substr(0, dash);
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (tail.substr(dash + 1).find_first_not_of("0123456789") != std::string::npos) continue;
        const long owner = std::strtol(pid.c_str(), nullptr, 10);
        if (owner == ::getpid() || (::kill(static_cast<pid_t>(owner), 0) == 0 || errno == EPERM)) continue;
        std::error_code rm;
        if (fs::remove(entry.path(), rm)) ++removed;
    }
    return removed;
}

bool Exists(const fs::path& path) {
    if (Waiting(path)) return true;
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Remove(const fs::path& path) {
    // A waiting write would bring the file back after the removal.
    FlushWrites();
    std::error_code ec;
    return fs::remove(path, ec);
}

void SetDurableWrites(bool durable) { g_durable = durable; }
bool DurableWrites() { return g_durable; }

}  // namespace engine::files
