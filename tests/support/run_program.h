#pragma once
// The one runner of programs for the tests. Runs a program the way a player's shell would, with stdout and stderr kept apart and the
// environment changed per case: "NAME=value" sets a variable, "-NAME" removes it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/files.h"

extern char** environ;

namespace runtest {

struct Run {
    int status = -1;  // the exit code, or -1 when killed or not started
    std::string out, err;
};

inline Run Program(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& env = {}) {
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) vars.emplace_back(*e);
    for (const auto& change : env) {
        const bool unset = change.front() == '-';
        const std::string name = unset ? change.substr(1) : change.substr(0, change.find('='));
        std::erase_if(vars, [&](const std::string& v) { return v.rfind(name + "=", 0) == 0; });
        if (!unset) vars.push_back(change);
    }
    std::vector<char*> envp;
    for (auto& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    static int serial = 0;
    const auto base = std::filesystem::temp_directory_path() /
                      ("pilco-run-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    const std::string outFile = base.string() + ".out", errFile = base.string() + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Run r;
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0) {
        int st = 0;
        ::waitpid(pid, &st, 0);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    } else {
        r.err = std::string("could not start ") + program + ": " + std::strerror(spawned);
    }
    r.out = engine::files::ReadFile(outFile).value_or("");
    r.err += engine::files::ReadFile(errFile).value_or("");
    std::filesystem::remove(outFile);
    std::filesystem::remove(errFile);
    return r;
}

inline Run Pilco(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    return Program(PILCO_BINARY, args, env);
}

// A command line as a shell reads it (`timelapse --from "2026-12-21 07:00"`), standard error
// folded into the output in the order it was written.
inline Run PilcoLine(const std::string& line, const std::vector<std::string>& env = {}) {
    return Program("/bin/sh", {"-c", std::string("'") + PILCO_BINARY + "' " + line + " 2>&1"}, env);
}

// The content folder of the source tree.
inline std::filesystem::path ShippedContent() { return PILCO_SOURCE_CONTENT; }

inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace runtest
