/*
 * Checks a web address and starts xdg-open with it; the result says whether the opener started,
 * not whether a page appeared.
 */
#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace engine {

bool IsOpenableUrl(const std::string& url) {
    const bool http = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!http || url.size() > 4096) return false;
    // Unsigned, so bytes of 0x80 and above do not turn negative and fail the comparison with 0x20.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        LogWarning("Refused to open address: " + url.substr(0, 200));
        return false;
    }
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        Log("No browser opener on this machine; address: " + url);
        return false;
    }
    // Reap it off the main thread so the frame never waits for the browser.
    std::thread([pid] {
        int status = 0;
        // The pid is captured by value because OpenUrl has usually returned by now.
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine
