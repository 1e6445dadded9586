#include "engine/io/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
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

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

bool WriteFileAtomic(const fs::path& path, std::string_view bytes, std::string* error) {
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

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Remove(const fs::path& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

void SetDurableWrites(bool durable) { g_durable = durable; }
bool DurableWrites() { return g_durable; }

}  // namespace engine::files
