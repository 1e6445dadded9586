/*
 * Reads, writes, removes and renames whole files for the engine, either on the caller's thread or
 * through one writer thread. A change handed to that thread sits in a map keyed by path until it
 * has been carried out, and the reading functions consult that map before the disk. Functions that
 * go straight to the disk first flush the queue when it could hold an older change of the same
 * file. New files are created exclusively, and the creating, writing, linking, renaming and
 * removing helpers first ask the fault rules whether to fail. Errors travel in errno up to the
 * point where a message is built, so cleanup on the way saves and restores it.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

namespace engine::files {
namespace fs = std::filesystem;

// Shared by the caller's ticket and the queued change, so the writer can still report after the
// caller has dropped its ticket. The state leaves Waiting once, for Done or Failed.
struct WriteTicket::Impl {
    std::atomic<int> state{static_cast<int>(WriteTicket::State::Waiting)};
    mutable std::mutex mutex;
    std::string error;

    // The error text is stored before the state is released. A thread that reads Failed through
    // the acquiring load in state() therefore finds the reason already in place.
    void Finish(bool ok, const std::string& why) {
        if (!ok) {
            std::lock_guard lock(mutex);
            error = why;
        }
        state.store(static_cast<int>(ok ? WriteTicket::State::Done : WriteTicket::State::Failed),
                    std::memory_order_release);
    }
};

WriteTicket::State WriteTicket::state() const {
    // A ticket made with a null pointer stands for nothing pending, so it reports Done with an
    // empty error and a polling caller does not wait forever.
    return impl_ ? static_cast<State>(impl_->state.load(std::memory_order_acquire)) : State::Done;
}

std::string WriteTicket::error() const {
    if (!impl_) return {};
    std::lock_guard lock(impl_->mutex);
    return impl_->error;
}

namespace {
// Empty means not chosen yet: DataFolder fills it in on the next call. It has no lock of its own,
// unlike the flags below, which are atomic because the writer thread reads them too.
fs::path g_dataFolder;
std::atomic<bool> g_durable{true};
std::atomic<bool> g_readOnly{false};

constexpr const char* kReadOnlyError = "read-only: nothing is written";
// Bounds the search for a free name. The last one tried ends in "-10000", after which the search
// gives up with EEXIST.
constexpr int kMostNames = 10000;

// ---- the test seam --------------------------------------------------------------------------

struct Faults {
    std::mutex mutex;
    std::vector<Fault> rules;
    std::mt19937 rng{1};
    // Lets Injected return without taking the mutex when there are no rules, which is the normal
    // case for each file operation.
    std::atomic<bool> any{false};
};

Faults& TheFaults() {
    static Faults faults;
    return faults;
}

enum class Op { Create, Write, Link, Rename, Unlink };

// Compares the paths as text after making them absolute and normal, so links are not resolved. The
// character after the prefix must be a slash: "/data/saves/x" is not under "/data/save", because
// an 's' follows the ten shared characters. The folder itself does not count as under itself.
bool Under(const fs::path& p, const fs::path& folder) {
    const std::string a = fs::absolute(p).lexically_normal().string();
    std::string b = fs::absolute(folder).lexically_normal().string();
    while (b.size() > 1 && b.back() == '/') b.pop_back();
    return a.size() > b.size() && a.compare(0, b.size(), b) == 0 && a[b.size()] == '/';
}

// The errno a fault rule makes an operation on `p` fail with, or 0. A failing write of `size`
// bytes first writes `*cut` of them, as a disk that fills up halfway does.
int Injected(const fs::path& p, Op op, std::size_t size = 0, std::size_t* cut = nullptr) {
    auto& f = TheFaults();
    if (!f.any.load(std::memory_order_relaxed)) return 0;
    std::lock_guard lock(f.mutex);
    // The first rule whose folder holds the path decides the outcome and later ones are not looked
    // at, so a rule for an inner folder has to come before one for the folder around it.
    for (const auto& rule : f.rules) {
        if (!Under(p, rule.folder)) continue;
        // Writes pass here because creating the file has already failed with EROFS, as on a real
        // read-only disk, where no descriptor open for writing is obtained.
        if (rule.kind == Fault::Kind::ReadOnlyDisk) return op == Op::Write ? 0 : EROFS;
        // The limit applies to each WriteAll call by itself and is not used up. With room 4096, a
        // write of 4096 bytes passes, while one of 10000 puts down 4096 and then fails with
        // ENOSPC. Other operations are let through.
        if (rule.room > 0) {
            if (op != Op::Write || size <= rule.room) return 0;
            if (cut) *cut = static_cast<std::size_t>(rule.room);
            return ENOSPC;
        }
        std::uniform_real_distribution<double> chance(0.0, 1.0);
        // The draw lies in [0, 1), so a rate of 0 never fails and a rate of 1 fails each time. The
        // cut may be anything from no bytes to the full size, so even a write that put down
        // everything can still report failure.
        if (op == Op::Write && chance(f.rng) < rule.rate) {
            if (cut) *cut = std::uniform_int_distribution<std::size_t>(0, size)(f.rng);
            return ENOSPC;
        }
        if (op == Op::Link && chance(f.rng) < rule.rate) return ENOSPC;
        return 0;
    }
    return 0;
}

// ---- system calls, through the seam ----------------------------------------------------------

int CreateExclusive(const fs::path& p) {
    if (int e = Injected(p, Op::Create)) {
        errno = e;
        return -1;
    }
    // O_EXCL makes the call fail with EEXIST when the name is taken, even by a dangling link.
    // Callers rely on that errno to tell "try another name" from a real failure.
    return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// Loops because write may take only part of the bytes, or be interrupted by a signal before taking
// any. An injected failure first really writes the shortened piece and sets errno only afterwards,
// so callers must clean up a partly written file just as they would on a full disk.
bool WriteAll(int fd, const fs::path& p, std::string_view bytes) {
    std::size_t cut = 0;
    const int injected = Injected(p, Op::Write, bytes.size(), &cut);
    if (injected) bytes = bytes.substr(0, cut);
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (injected) {
        errno = injected;
        return false;
    }
    return true;
}

// The rules are asked about the destination, since that is the folder being changed. Link does the
// same.
int Rename(const fs::path& from, const fs::path& to) {
    if (int e = Injected(to, Op::Rename)) {
        errno = e;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

// Unlike rename, link refuses a destination that exists, with EEXIST. MoveAside and KeepFileAs
// depend on this to avoid replacing a file.
int Link(const fs::path& from, const fs::path& to) {
    if (int e = Injected(to, Op::Link)) {
        errno = e;
        return -1;
    }
    return ::link(from.c_str(), to.c_str());
}

bool RemoveNow(const fs::path& p) {
    if (int e = Injected(p, Op::Unlink)) {
        errno = e;
        return false;
    }
    std::error_code ec;
    return fs::remove(p, ec);
}

// An empty folder comes from a path without a parent and means the current directory, so there is
// nothing to create. The second check covers a folder that someone else made in between, for which
// create_directories returns false.
bool EnsureFolder(const fs::path& folder) {
    std::error_code ec;
    if (folder.empty() || fs::is_directory(folder, ec)) return true;
    if (int e = Injected(folder, Op::Create)) {
        errno = e;
        return false;
    }
    return fs::create_directories(folder, ec) || fs::is_directory(folder, ec);
}

std::string RandomHex() {
    unsigned char raw[8];
    // A short or failed getrandom discards what it gave and refills all eight bytes from the other
    // source.
    if (::getrandom(raw, sizeof raw, 0) != static_cast<ssize_t>(sizeof raw)) {
        std::random_device rd;
        for (auto& b : raw) b = static_cast<unsigned char>(rd());
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // Two digits for each byte, high half first: 0x3f gives "3" and then "f". Eight bytes make a
    // tag of 16 digits, lower case as RemoveStaleTemporaries expects.
    for (unsigned char b : raw) {
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
    }
    return out;
}

// Reads errno at the moment of the call, so it must run before any other call that could change
// it.
std::string Why(const std::string& what) { return what + ": " + std::strerror(errno); }

// Does the work for both the direct path and the writer thread, and looks at no queue. It must not
// be called with the queue's mutex held, because it waits for the disk.
bool WriteAtomicNow(const fs::path& path, std::string_view bytes, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = Why(what);
        return false;
    };
    // Checked here as well as when a write is queued, so a write still in line when read-only mode
    // is switched on fails at its turn instead of reaching the disk.
    if (g_readOnly) {
        if (error) *error = std::string(kReadOnlyError) + " (" + path.string() + ")";
        return false;
    }
    if (path.has_parent_path() && !EnsureFolder(path.parent_path()))
        return fail("cannot create the folder of " + path.string());
    // A name nobody can guess, created only if nothing (not even a link) has that name.
    fs::path tmp;
    int fd = -1;
    // Only a name that is already taken earns another attempt with a fresh tag. Any other error,
    // such as a missing permission, would repeat, so it ends the loop with its errno intact for
    // the message.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        // The temporary file sits beside the target because rename cannot cross file systems. The
        // process id in the name lets RemoveStaleTemporaries find out whether the owner still
        // runs; "a.dat" written by process 4711 becomes "a.dat.tmp4711-" and 16 digits.
        tmp = path.string() + ".tmp" + std::to_string(::getpid()) + "-" + RandomHex();
        fd = CreateExclusive(tmp);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail("cannot create a temporary file for " + path.string());
    // The data must be on disk before the rename. Otherwise a power failure could leave the new
    // name pointing at contents that were never stored.
    if (!WriteAll(fd, tmp, bytes) || (g_durable && ::fdatasync(fd) != 0)) {
        // close and unlink may overwrite errno, and the message has to name the failure that came
        // first.
        auto saved = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("cannot write " + path.string());
    }
    // Some file systems report a write error only at close, so the old file is not replaced until
    // close has succeeded.
    if (::close(fd) != 0) {
        auto saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("cannot close " + path.string());
    }
    if (Rename(tmp, path) != 0) {
        auto saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("cannot replace " + path.string());
    }
    // The folder is not synced after the rename: if power fails before the rename reaches
    // the disk, the previous file is still there whole, which is all atomicity promises.
    return true;
}

// ---- the writer thread -----------------------------------------------------------------------

// One waiting change of a file: its newest bytes, or none for a removal.
struct Pending {
    // Also serves as the identity of a version: each queued write allocates its own string, so two
    // writes with equal contents still have different pointers.
    std::shared_ptr<const std::string> bytes;
    std::shared_ptr<WriteTicket::Impl> ticket;
};

// Everything is under one mutex; the bytes of a waiting write are shared between the map (for
// readers) and the thread.
struct Behind {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    // An entry stays here while its bytes are being written and goes only afterwards, so readers
    // have no moment at which they would see the old file.
    std::map<fs::path, Pending> waiting;  // newest change per file
    std::deque<fs::path> order;           // files in the order asked
    // Tells a change that is still in line from one the thread has already taken, which `waiting`
    // alone cannot, since it holds both.
    std::set<fs::path> queued;            // the files in `order`
    std::vector<std::string> errors;
    // True from taking a change until its result is recorded. An empty `order` alone does not mean
    // the disk work is finished, so waiting for idleness tests both.
    bool busy = false;
    bool stop = false;
    bool on = false;
    bool held = false;
    std::thread thread;

    // Drains the queue before stopping, so saves made just before the program ends are still
    // written. The thread has to be joined, since destroying a joinable std::thread ends the
    // process.
    ~Behind() {
        {
            std::unique_lock lock(mutex);
            idle.wait(lock, [this] { return order.empty() && !busy; });
            stop = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }

    // The writer thread's loop: take the oldest path, carry out its newest change without the
    // lock, then record the result under the lock again. It returns only when woken with nothing
    // in line, which its wait condition allows only after `stop`.
    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || (!order.empty() && !held); });
            if (order.empty()) return;
            const fs::path path = order.front();
            order.pop_front();
            queued.erase(path);
            // A copy, not a reference: while the lock is off, Queue may overwrite the map entry,
            // and the copied pointers keep these bytes and this ticket alive until the write is
            // over.
            const Pending change = waiting[path];
            busy = true;
            // Without releasing the mutex here, each reader and each new save would wait for the
            // disk.
            lock.unlock();
            std::string error;
            bool ok = true;
            // No bytes means a removal. A file that is already gone counts as removed, so ENOENT
            // is not an error.
            if (change.bytes) {
                ok = WriteAtomicNow(path, *change.bytes, &error);
            } else if (!RemoveNow(path) && errno != ENOENT) {
                ok = false;
                error = Why("cannot remove " + path.string());
            }
            if (change.ticket) change.ticket->Finish(ok, error);
            lock.lock();
            busy = false;
            if (!ok) errors.push_back(error);
            // A newer version may have arrived meanwhile; it stays waiting for its own turn.
            auto it = waiting.find(path);
            // Erases the entry only if it is still the version just handled. If version 2 was
            // queued while version 1 was being written, the pointers differ and the entry stays
            // for version 2's turn.
            if (it != waiting.end() && it->second.bytes == change.bytes && it->second.ticket == change.ticket)
                waiting.erase(it);
            // Reached after failures as well, so being idle means that each change had its turn,
            // not that each one succeeded.
            if (order.empty()) idle.notify_all();
        }
    }

    // Under the mutex.
    void Queue(const fs::path& path, Pending change) {
        auto it = waiting.find(path);
        // A version still in line is never written: the newer one takes its place. One being
        // written right now is not in line any more; it finishes, and the newer one queues.
        const bool inLine = queued.count(path) > 0;
        // Only a version still in line is failed here. One being written gets its result from Run,
        // so no ticket is finished twice.
        if (it != waiting.end() && inLine && it->second.ticket)
            it->second.ticket->Finish(false, "replaced by a newer version before it was written: " + path.string());
        waiting[path] = std::move(change);
        if (!inLine) {
            queued.insert(path);
            order.push_back(path);
        }
        wake.notify_one();
    }
};

Behind& TheBehind() {
    // Built on first use. Its destructor runs at normal program exit and waits there for the
    // remaining writes.
    static Behind behind;
    return behind;
}

// Returns a copy, so the caller can use the bytes after the lock is gone even if the writer
// finishes meanwhile. Having no entry means "look on the disk", while an entry without bytes means
// "treat the file as removed"; callers must keep the two apart. Paths are compared name by name as
// spelled, so "a/./b" and "a/b" are different keys.
std::optional<Pending> Waiting(const fs::path& path) {
    auto& b = TheBehind();
    std::lock_guard lock(b.mutex);
    auto it = b.waiting.find(path);
    if (it == b.waiting.end()) return std::nullopt;
    return it->second;
}

}  // namespace

fs::path DefaultDataFolder() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* dir = std::getenv("PILCO_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "pilco";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/pilco";
    return fs::current_path() / "pilco-data";
}

fs::path DataFolder() {
    // The choice is remembered, so later changes to the environment have no effect. Setting an
    // empty folder makes the next call choose again.
    if (g_dataFolder.empty()) g_dataFolder = DefaultDataFolder();
    if (!g_readOnly) {
        std::error_code ec;
        fs::create_directories(g_dataFolder, ec);
    }
    return g_dataFolder;
}

void SetDataFolder(const fs::path& folder) { g_dataFolder = folder; }

// Switching off flushes first but leaves the thread asleep for the next time, so a change queued
// between the flush and the lock is still written. The joinable test keeps a second switching on
// from assigning over a running thread, which would end the process.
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

// With write-behind on, true means only that the bytes were accepted: a later failure shows in the
// ticket and in TakeWriteErrors, not in `error`. The bytes are copied, so the caller may reuse its
// buffer at once. With it off, the ticket is already finished on return.
bool WriteFileBehind(const fs::path& path, std::string_view bytes, std::string* error,
                     std::shared_ptr<WriteTicket>* ticket) {
    auto impl = std::make_shared<WriteTicket::Impl>();
    if (ticket) *ticket = std::make_shared<WriteTicket>(impl);
    if (g_readOnly) {
        const std::string why = std::string(kReadOnlyError) + " (" + path.string() + ")";
        impl->Finish(false, why);
        if (error) *error = why;
        return false;
    }
    auto& b = TheBehind();
    {
        // The lock ends before the direct write below, because WriteFileAtomic takes the same
        // mutex, which cannot be locked twice by one thread.
        std::lock_guard lock(b.mutex);
        if (b.on) {
            b.Queue(path, {std::make_shared<const std::string>(bytes), impl});
            return true;
        }
    }
    std::string why;
    const bool ok = WriteFileAtomic(path, bytes, &why);
    impl->Finish(ok, why);
    if (!ok && error) *error = why;
    return ok;
}

bool RemoveBehind(const fs::path& path) {
    if (g_readOnly) return false;
    auto& b = TheBehind();
    {
        std::lock_guard lock(b.mutex);
        if (b.on) {
            // A removal queued without a ticket still reports a failure through TakeWriteErrors.
            b.Queue(path, {nullptr, nullptr});
            return true;
        }
    }
    return Remove(path);
}

// Waits for the whole queue, not for one file. It returns after failed writes too, so a caller
// that needs to know must look at a ticket or take the errors.
void FlushWrites() {
    auto& b = TheBehind();
    std::unique_lock lock(b.mutex);
    b.idle.wait(lock, [&b] { return b.order.empty() && !b.busy; });
}

std::vector<std::string> TakeWriteErrors() {
    auto& b = TheBehind();
    std::lock_guard lock(b.mutex);
    // Hands over the list and leaves an empty one, so each failure is reported once.
    return std::exchange(b.errors, {});
}

std::optional<std::string> ReadFile(const fs::path& path) {
    if (auto waiting = Waiting(path)) {
        if (!waiting->bytes) return std::nullopt;
        return *waiting->bytes;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Read straight into a string of the file's size: going through a string stream holds the
    // file up to three times over at once, tens of megabytes for a piece of music.
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    std::string bytes;
    if (!ec && size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        if (in.bad()) return std::nullopt;
        // End of file is set only when fewer bytes came than were asked for. Reading exactly
        // `size` bytes does not set it, and the code goes on to look for more.
        if (in.eof()) return bytes;  // it shrank: what was there is all of it
    }
    // A file that grows while it is read, or one without a size (a pipe): take the rest too.
    std::ostringstream ss;
    // When nothing is left, this marks the string stream as failed but leaves its text empty, so
    // adding it changes nothing. Only the input's bad state counts as a read error.
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    bytes += std::move(ss).str();
    return bytes;
}

// Checks the size twice, once from fstat before reading and once from the bytes that really
// arrived. Missing is the default status, so the early returns for a waiting removal or an absent
// file need not set it.
FileRead ReadFileUpTo(const fs::path& path, std::uintmax_t maxBytes) {
    FileRead r;
    if (auto waiting = Waiting(path)) {
        if (!waiting->bytes) return r;
        r.size = waiting->bytes->size();
        if (r.size > maxBytes) {
            r.status = FileRead::Status::TooLarge;
            return r;
        }
        r.status = FileRead::Status::Ok;
        r.bytes = *waiting->bytes;
        return r;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a name in the middle of the path is not a folder, so the file cannot
        // exist and counts as missing, not as failed.
        if (errno != ENOENT && errno != ENOTDIR) {
            r.status = FileRead::Status::Failed;
            r.error = Why("cannot open " + path.string());
        }
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.status = FileRead::Status::Failed;
        r.error = path.string() + " is not a file";
        ::close(fd);
        return r;
    }
    r.size = static_cast<std::uintmax_t>(st.st_size);
    if (r.size > maxBytes) {
        r.status = FileRead::Status::TooLarge;
        ::close(fd);
        return r;
    }
    // The file may grow while it is read; never take more than the cap.
    r.bytes.resize(static_cast<std::size_t>(r.size) + 1);
    std::size_t got = 0;
    // The buffer has one byte more than the file, so end of file can show without growing it. With
    // a cap of 100 and a file of 40, it holds 41: one read gets 40 and the next returns 0. If the
    // file has grown, the buffer becomes 101, and reaching byte 101 proves it is over the cap and
    // ends the loop.
    while (got <= maxBytes) {
        if (got == r.bytes.size()) r.bytes.resize(std::min<std::uintmax_t>(maxBytes + 1, got + 65536));
        const ssize_t n = ::read(fd, r.bytes.data() + got, r.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.status = FileRead::Status::Failed;
            r.error = Why("cannot read " + path.string());
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    r.bytes.resize(got);
    r.size = got;
    if (got > maxBytes) {
        r.status = FileRead::Status::TooLarge;
        r.bytes.clear();
        return r;
    }
    r.status = FileRead::Status::Ok;
    return r;
}

// Only regular files have a size here: a folder gives none, as a missing file does. A link is
// followed to what it names.
std::optional<std::uintmax_t> FileSize(const fs::path& path) {
    if (auto waiting = Waiting(path)) {
        if (!waiting->bytes) return std::nullopt;
        return waiting->bytes->size();
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uintmax_t>(st.st_size);
}

// Flushing costs a wait for the whole queue, but only if this very file has a change waiting or
// being written.
bool WriteFileAtomic(const fs::path& path, std::string_view bytes, std::string* error) {
    // A waiting version of this file must not land after this one.
    if (Waiting(path)) FlushWrites();
    return WriteAtomicNow(path, bytes, error);
}

namespace {

// The first name has no number: for "level" and ".bak" the names run "level.bak", "level-2.bak",
// "level-3.bak".
std::string NameFor(const std::string& stem, const std::string& suffix, int n) {
    return n == 1 ? stem + suffix : stem + "-" + std::to_string(n) + suffix;
}

// Copies an open file into a new one, durably; false with errno on failure (the new file is
// removed then).
bool CopyInto(int in, int out, const fs::path& target) {
    if (::lseek(in, 0, SEEK_SET) != 0) return false;
    std::string buf(1 << 20, '\0');
    for (;;) {
        const ssize_t n = ::read(in, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        // Each piece of up to 1 MiB is a separate write to the fault rules, so a `room` below that
        // can stop a copy partway.
        if (!WriteAll(out, target, std::string_view(buf.data(), static_cast<std::size_t>(n)))) return false;
    }
    return !g_durable || ::fdatasync(out) == 0;
}

// What keeping something under a new name needs: writes allowed, the original's waiting
// version on disk, and the folder.
bool ReadyToKeep(const fs::path* original, const fs::path& folder, std::string* error) {
    if (g_readOnly) {
        if (error) *error = kReadOnlyError;
        return false;
    }
    if (original && Waiting(*original)) FlushWrites();
    if (EnsureFolder(folder)) return true;
    if (error) *error = Why("cannot create " + folder.string());
    return false;
}

}  // namespace

std::optional<fs::path> WriteNewFile(const fs::path& folder, const std::string& stem, const std::string& suffix,
                                     std::string_view bytes, std::string* error) {
    auto fail = [&](const std::string& what) -> std::optional<fs::path> {
        if (error) *error = Why(what);
        return std::nullopt;
    };
    if (!ReadyToKeep(nullptr, folder, error)) return std::nullopt;
    for (int n = 1; n <= kMostNames; ++n) {
        const fs::path target = folder / NameFor(stem, suffix, n);
        // A name with a queued change counts as taken, even though the disk may not show it yet;
        // otherwise that change would later replace or remove the file made here.
        if (Waiting(target)) continue;
        const int fd = CreateExclusive(target);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return fail("cannot create " + target.string());
        }
        const bool ok = WriteAll(fd, target, bytes) && (!g_durable || ::fdatasync(fd) == 0);
        const int saved = errno;
        // close stands first so that the descriptor is released even when the write had already
        // failed. The incomplete file is then removed, which frees its name.
        if (::close(fd) != 0 || !ok) {
            ::unlink(target.c_str());
            errno = ok ? errno : saved;
            return fail("cannot write " + target.string());
        }
        return target;
    }
    // No system call failed in this case, so errno is set by hand to give the message a fitting
    // reason.
    errno = EEXIST;
    return fail("no free name for " + (folder / (stem + suffix)).string());
}

std::optional<fs::path> KeepFileAs(const fs::path& original, const fs::path& folder, const std::string& stem,
                                   const std::string& suffix, std::string* error, bool link) {
    auto fail = [&](const std::string& what) -> std::optional<fs::path> {
        if (error) *error = Why(what);
        return std::nullopt;
    };
    if (!ReadyToKeep(&original, folder, error)) return std::nullopt;
    // Reading through a link is harmless (it is what a load did); only writes never follow one.
    const int in = ::open(original.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return fail("cannot open " + original.string());
    // A copy first: it stays what it is whatever later happens to the original.
    int copyErrno = EEXIST;
    fs::path target;
    for (int n = 1; n <= kMostNames; ++n) {
        target = folder / NameFor(stem, suffix, n);
        if (Waiting(target)) continue;
        const int out = CreateExclusive(target);
        if (out < 0) {
            if (errno == EEXIST) continue;
            copyErrno = errno;
            break;
        }
        // Only a taken name moves the search on. A copy that fails ends it, since another name
        // would not bring more room.
        const bool ok = CopyInto(in, out, target);
        copyErrno = errno;
        if (::close(out) == 0 && ok) {
            ::close(in);
            return target;
        }
        ::unlink(target.c_str());
        break;
    }
    ::close(in);
    // No room for a copy: a second name for the same bytes needs none.
    if (link && (copyErrno == ENOSPC || copyErrno == EDQUOT)) {
        // The search starts again at the first name, which the failed copy has given up. Linking
        // needs `original` and the folder on the same file system.
        for (int n = 1; n <= kMostNames; ++n) {
            target = folder / NameFor(stem, suffix, n);
            if (Waiting(target)) continue;
            if (Link(original, target) == 0) return target;
            if (errno != EEXIST) break;
        }
        return fail("cannot keep " + original.string() + " (no room for a copy, and no second name)");
    }
    // Closing and unlinking may have changed errno, so the copy's own error is put back for the
    // message.
    errno = copyErrno;
    return fail("cannot keep " + original.string() + " as " + target.string());
}

// For a moment the file has both names, so an interruption between the steps leaves it reachable
// under at least one. Hard links cannot cross file systems, so `folder` must be on the same one as
// the original.
std::optional<fs::path> MoveAside(const fs::path& original, const fs::path& folder, const std::string& stem,
                                  const std::string& suffix, std::string* error) {
    auto fail = [&](const std::string& what) -> std::optional<fs::path> {
        if (error) *error = Why(what);
        return std::nullopt;
    };
    if (!ReadyToKeep(&original, folder, error)) return std::nullopt;
    for (int n = 1; n <= kMostNames; ++n) {
        const fs::path target = folder / NameFor(stem, suffix, n);
        if (Waiting(target)) continue;
        // A second name first, then the first one goes: nothing is ever renamed over.
        if (Link(original, target) != 0) {
            if (errno == EEXIST) continue;
            return fail("cannot move " + original.string() + " aside");
        }
        // If the old name cannot be removed, the new one is taken back, so a failed move leaves
        // the file under its old name only.
        if (!RemoveNow(original)) {
            const int saved = errno;
            ::unlink(target.c_str());
            errno = saved;
            return fail("cannot move " + original.string() + " aside");
        }
        return target;
    }
    errno = EEXIST;
    return fail("no free name to move " + original.string() + " aside");
}

int RemoveStaleTemporaries(const fs::path& folder) {
    if (g_readOnly) return 0;
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be opened gives an empty loop through the error code, and the result is
    // then 0.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const auto at = name.rfind(".tmp");
        if (at == std::string::npos) continue;
        // "<target>.tmp<pid>-<tag>", as WriteAtomicNow names them: the tag is random hexadecimal
        // now, a counter in older versions.
        const std::string tail = name.substr(at + 4);
        // For "a.dat.tmp4711-0f3c" the tail is "4711-0f3c", the process id "4711" and the tag
        // "0f3c". A name without both parts is not one of ours and is left alone.
        const auto dash = tail.find('-');
        if (dash == std::string::npos || dash == 0 || dash + 1 == tail.size()) continue;
        const std::string pid = tail.substr(0, dash);
        // Nine digits at most keep the number within a 32-bit process id: 999999999 is below
        // 2147483647.
        if (pid.find_first_not_of("0123456789") != std::string::npos || pid.size() > 9) continue;
        if (tail.substr(dash + 1).find_first_not_of("0123456789abcdef") != std::string::npos) continue;
        const long owner = std::strtol(pid.c_str(), nullptr, 10);
        // Signal 0 sends nothing and only asks whether the process exists. EPERM means that it
        // does but belongs to another user, so its file is kept too. An id since reused by another
        // process also keeps the file, which errs on the side of not deleting.
        if (owner == ::getpid() || (::kill(static_cast<pid_t>(owner), 0) == 0 || errno == EPERM)) continue;
        if (RemoveNow(entry.path())) ++removed;
    }
    return removed;
}

bool Exists(const fs::path& path) {
    if (auto waiting = Waiting(path)) return waiting->bytes != nullptr;
    std::error_code ec;
    return fs::exists(path, ec);
}

// Returns true only when something was really removed, so a file that did not exist gives false.
bool Remove(const fs::path& path) {
    // A waiting write would bring the file back after the removal.
    FlushWrites();
    if (g_readOnly) return false;
    return RemoveNow(path);
}

void SetDurableWrites(bool durable) { g_durable = durable; }
bool DurableWrites() { return g_durable; }

void SetReadOnly(bool readOnly) { g_readOnly = readOnly; }
bool ReadOnly() { return g_readOnly; }

// A write already under way goes on; only taking the next one stops. FlushWrites blocks while held
// if anything is in line, so release the hold before flushing or ending the program.
void HoldWritesForTests(bool hold) {
    auto& b = TheBehind();
    {
        std::lock_guard lock(b.mutex);
        b.held = hold;
    }
    b.wake.notify_all();
}

void SetFaultsForTests(std::vector<Fault> faults, unsigned seed) {
    auto& f = TheFaults();
    std::lock_guard lock(f.mutex);
    f.rules = std::move(faults);
    // Reseeding with each new set of rules makes the same operations, in the same order, fail at
    // the same points.
    f.rng.seed(seed);
    f.any = !f.rules.empty();
}

}  // namespace engine::files
