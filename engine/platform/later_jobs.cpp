/*
 * Turns notification requests into systemd command lines and runs them one at a time on a
 * background thread. Schedule and Cancel build the commands and Push queues them; the first Push
 * starts Worker, which hands each one to Run and waits for the child to end. One mutex guards the
 * queue, its flags and the history, and one condition variable serves both the worker waiting for
 * jobs and Flush waiting for the last to finish. Until Enable(true), Schedule and Cancel do
 * nothing.
 */
#include "engine/platform/later_jobs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/io/files.h"

extern char** environ;

namespace engine {

namespace {

struct Queue {
    std::mutex m;
    std::condition_variable cv;
    std::deque<std::vector<std::string>> jobs;
    std::vector<std::vector<std::string>> history;
    // True from the moment a job leaves the deque until its process has ended.
    bool busy = false;
    bool started = false;
    bool enabled = false;
};

Queue& Q() {
    static Queue* q = new Queue;  // lives past static destruction: the worker may still run
    return *q;
}

// Runs argv as it is (no shell), quietly; the exit status, or -1 when it could not start.
int Run(const std::vector<std::string>& argv) {
    // posix_spawnp takes a null-terminated array of char pointers; these borrow the strings of
    // argv, which outlive the call.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    // A child ended by a signal has no exit status and gives -1 too.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Joined(const std::vector<std::string>& argv) {
    std::string s;
    for (const auto& a : argv) s += (s.empty() ? "" : " ") + a;
    return s;
}

void Worker() {
    Queue& q = Q();
    for (;;) {
        std::vector<std::string> job;
        {
            std::unique_lock lock(q.m);
            q.cv.wait(lock, [&] { return !q.jobs.empty(); });
            job = std::move(q.jobs.front());
            q.jobs.pop_front();
            // Set under the same lock as the pop, so Flush cannot see an empty deque while this
            // job is still to run.
            q.busy = true;
        }
        // Runs with the lock released, so Push does not hold up the caller while a child is
        // working.
        const int rc = Run(job);
        // Stopping a timer that is not there fails, and that is fine.
        if (rc != 0 && job.size() > 2 && job[0] == "systemd-run")
            LogWarning("The notification for later could not be scheduled (" + std::to_string(rc) + "): " + Joined(job));
        {
            std::lock_guard lock(q.m);
            q.busy = false;
        }
        q.cv.notify_all();
    }
}

void Push(std::vector<std::string> job) {
    Queue& q = Q();
    std::lock_guard lock(q.m);
    q.history.push_back(job);
    // Keeps the newest 64 commands: the 65th pushes out the first.
    if (q.history.size() > 64) q.history.erase(q.history.begin());
    q.jobs.push_back(std::move(job));
    if (!q.started) {
        q.started = true;
        std::thread(Worker).detach();
    }
    // Flush may be waiting on the same variable, so waking a single waiter could miss the worker.
    q.cv.notify_all();
}

std::string ThisProgram() {
    std::error_code ec;
    const auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An empty result fails PlainPath, so Schedule then only logs.
    return ec ? std::string() : p.string();
}

}  // namespace

std::string LaterJobs::UnitName(int id) { return "pilco-notification-" + std::to_string(id); }

bool LaterJobs::PlainPath(std::string_view path) {
    if (path.empty() || path[0] != '/') return false;
    for (char c : path) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                        c == '.' || c == '_' || c == '-' || c == '+';
        if (!ok) return false;
    }
    return true;
}

std::vector<std::string> LaterJobs::ScheduleCommand(int id, std::chrono::seconds fromNow, const std::string& program,
                                                    const std::string& dataFolder) {
    // A time already past still fires: -5 seconds becomes "--on-active=1s".
    const long long s = std::max<long long>(1, fromNow.count());
    // --collect unloads the unit even after a failure, which frees its name for the next timer;
    // "--" ends systemd-run's own options.
    return {"systemd-run", "--user", "--quiet", "--collect", "--unit=" + UnitName(id),
            "--on-active=" + std::to_string(s) + "s", "--timer-property=AccuracySec=1s", "--",
            program, "notifications", "deliver", std::to_string(id), "--data-dir", dataFolder};
}

std::vector<std::string> LaterJobs::CancelCommand(int id) {
    return {"systemctl", "--user", "stop", UnitName(id) + ".timer", UnitName(id) + ".service"};
}

void LaterJobs::Enable(bool on) {
    std::lock_guard lock(Q().m);
    Q().enabled = on;
}

bool LaterJobs::Enabled() {
    std::lock_guard lock(Q().m);
    return Q().enabled;
}

namespace {
// Below 0 means unknown, 0 no, 1 yes.
int serviceManager = -1;  // not asked yet
}  // namespace

bool LaterJobs::ServiceManagerAvailable() {
    if (serviceManager < 0) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        // This Run is on the caller's thread and blocks until systemctl ends; without a runtime
        // folder no process is started.
        serviceManager = runtime && *runtime && Run({"systemctl", "--user", "show-environment"}) == 0 ? 1 : 0;
    }
    return serviceManager == 1;
}

void LaterJobs::ForgetServiceManager() { serviceManager = -1; }

void LaterJobs::Schedule(int id, std::chrono::seconds fromNow) {
    if (!Enabled()) return;
    const std::string program = ThisProgram(), data = files::DataFolder().string();
    auto command = ScheduleCommand(id, fromNow, program, data);
    // The service manager comes last, so an unsuitable path is turned down without starting
    // systemctl.
    if (!PlainPath(program) || !PlainPath(data) || !ServiceManagerAvailable()) {
        Log("No user timers here; the notification for later would have been scheduled as: " + Joined(command));
        return;
    }
    // The identifier's timer is replaced: the old one goes first.
    Push(CancelCommand(id));
    Push(std::move(command));
}

void LaterJobs::Cancel(int id) {
    if (!Enabled() || !ServiceManagerAvailable()) return;
    Push(CancelCommand(id));
}

void LaterJobs::Flush() {
    Queue& q = Q();
    std::unique_lock lock(q.m);
    // Both halves are needed: the deque is already empty while the last command runs.
    q.cv.wait(lock, [&] { return q.jobs.empty() && !q.busy; });
}

std::vector<std::vector<std::string>> LaterJobs::History() {
    std::lock_guard lock(Q().m);
    return Q().history;
}

}  // namespace engine
