#pragma once
// Runs the built `pilco` program as a player would from a shell, for the tests of its commands.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace testsupport {

struct PilcoRun {
    int status = -1;     // the exit status; -1 when it did not exit normally
    std::string output;  // standard output and error together
};

// `args` are shell words after the program's name; `env` goes before it ("NAME=value ...").
inline PilcoRun RunPilco(const std::string& args, const std::string& env = "") {
    const std::string cmd = (env.empty() ? "" : env + " ") + PILCO_BINARY + " " + args + " 2>&1";
    PilcoRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The content folder of the source tree.
inline std::filesystem::path ShippedContent() { return PILCO_SOURCE_CONTENT; }

}  // namespace testsupport
