#pragma once
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/date_time.h"

// The small shared argument reader of the program and its tools: "--name value" (or
// "--name=value") pairs and flags, in any order around the command words, with one clear
// line and a hint for anything it does not understand.
namespace cli {

// Every option of the program that takes a value, whichever command it belongs to: a word
// after one of these is its value, never a command word. An option that takes a value must be
// listed here.
inline constexpr std::string_view kValueOptions[] = {
    "--data-dir", "--clock", "--seconds", "--screenshot", "--content", "--from", "--days", "--every",
    "--seed",     "--svg",   "--activity", "--family",   "--dir",     "--key",  "--file", "--font",
    "--out",      "--places", "--activities", "--size", "--script", "--rewards", "--port",
    "--friendship", "--language", "--languages",
};

inline bool TakesValue(std::string_view option) {
    const auto name = option.substr(0, option.find('='));
    return option.find('=') == std::string_view::npos &&
           std::find(std::begin(kValueOptions), std::end(kValueOptions), name) != std::end(kValueOptions);
}

// "--name", "--name=value" and "-h" are options; "-1" (a negative number) and "-" are words.
inline bool IsOption(std::string_view arg) {
    return arg.size() > 1 && arg[0] == '-' && !std::isdigit(static_cast<unsigned char>(arg[1]));
}

// "pilco" or "pilco save": how messages name the command.
inline std::string Who(std::string_view tool) { return tool.empty() ? "pilco" : "pilco " + std::string(tool); }

class Args {
public:
    // `tool` is the command word ("save"; empty for the game itself), for messages.
    explicit Args(std::vector<std::string> args, std::string tool = "")
        : args_(std::move(args)), tool_(std::move(tool)) {}

    // "--help" or "-h".
    bool Help() {
        const bool a = Flag("--help"), b = Flag("-h");
        return a || b;
    }

    // Takes "--name VALUE" or "--name=VALUE" out of the list. Sets the error when the value
    // is missing or the option is given twice.
    std::optional<std::string> Take(const std::string& name) {
        std::optional<std::string> value;
        for (std::size_t i = 0; i < args_.size();) {
            const std::string& a = args_[i];
            std::optional<std::string> found;
            std::size_t used = 1;
            if (a == name) {
                if (i + 1 >= args_.size() || args_[i + 1].rfind("--", 0) == 0) {
                    Fail(name + " needs a value");
                    args_.erase(args_.begin() + static_cast<long>(i));
                    return std::nullopt;
                }
                found = args_[i + 1];
                used = 2;
            } else if (a.size() > name.size() && a.rfind(name, 0) == 0 && a[name.size()] == '=') {
                found = a.substr(name.size() + 1);
                if (found->empty()) Fail(name + " needs a value");
            } else {
                ++i;
                continue;
            }
            args_.erase(args_.begin() + static_cast<long>(i), args_.begin() + static_cast<long>(i + used));
            if (value) Fail(name + " is given twice");
            else value = std::move(found);
        }
        return value;
    }
    bool Flag(const std::string& name) {
        const auto before = args_.size();
        std::erase(args_, name);
        return args_.size() != before;
    }
    // The next word that is neither an option nor an option's value.
    std::optional<std::string> Positional() {
        for (std::size_t i = 0; i < args_.size(); ++i) {
            if (IsOption(args_[i])) {
                if (TakesValue(args_[i])) ++i;
                continue;
            }
            std::string v = args_[i];
            args_.erase(args_.begin() + static_cast<long>(i));
            return v;
        }
        return std::nullopt;
    }
    void Fail(const std::string& message) {
        if (error_.empty()) error_ = message;
    }
    // Anything left over is a mistake the user should hear about.
    bool Finish() {
        if (error_.empty() && !args_.empty()) {
            const std::string& a = args_.front();
            error_ = (IsOption(a) ? "unknown option '" : "unexpected word '") + a + "'";
        }
        return error_.empty();
    }
    const std::string& Error() const { return error_; }
    const std::vector<std::string>& Rest() const { return args_; }
    const std::string& tool() const { return tool_; }

private:
    std::vector<std::string> args_;
    std::string tool_;
    std::string error_;
};

// With no error: the usage on stdout, exit 0 (asked for with --help). With one: that error on
// one line and where to find the usage, on stderr, exit 2.
inline int Usage(const std::string& tool, const std::string& error, const char* usage) {
    if (error.empty()) {
        std::fputs(usage, stdout);
        return 0;
    }
    std::fprintf(stderr, "%s: %s\ntry '%s --help'\n", Who(tool).c_str(), error.c_str(), Who(tool).c_str());
    return 2;
}

// A clock option ("--clock", "--from"): one of the written forms, inside what a stored record
// can hold. Sets the error otherwise.
inline std::optional<engine::DateTime> ClockValue(Args& args, const std::string& name) {
    const auto text = args.Take(name);
    if (!text) return std::nullopt;
    const auto t = engine::DateTime::Parse(*text);
    if (!t) {
        args.Fail(name + " wants \"YYYY-MM-DD HH:MM\", got \"" + *text + "\"");
        return std::nullopt;
    }
    if (*t < engine::DateTime::EarliestClock() || *t > engine::DateTime::LatestClock()) {
        args.Fail(name + " must lie between " + engine::DateTime::EarliestClock().ToShortString() + " and " +
                  engine::DateTime::LatestClock().ToShortString() + ", the times a saved game can hold; got \"" +
                  *text + "\"");
        return std::nullopt;
    }
    return t;
}

// A whole number for a command word or option: digits only (no sign, no spaces), from `low`
// to `high`.
inline std::optional<unsigned long long> WholeNumber(std::string_view text, unsigned long long low,
                                                     unsigned long long high) {
    if (text.empty() || text.size() > 19) return std::nullopt;
    unsigned long long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<unsigned long long>(c - '0');
    }
    if (n < low || n > high) return std::nullopt;
    return n;
}

}  // namespace cli
