#pragma once
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// The small shared argument reader of the command-line tools: "--name value" pairs and flags,
// with a clear message for anything it does not understand.
namespace cli {

class Args {
public:
    explicit Args(std::vector<std::string> args) : args_(std::move(args)) {}

    // Takes "--name VALUE" out of the list. Sets `error` when the value is missing.
    std::optional<std::string> Take(const std::string& name) {
        for (std::size_t i = 0; i < args_.size(); ++i) {
            if (args_[i] != name) continue;
            if (i + 1 >= args_.size()) {
                error_ = name + " needs a value";
                args_.erase(args_.begin() + static_cast<long>(i));
                return std::nullopt;
            }
            std::string value = args_[i + 1];
            args_.erase(args_.begin() + static_cast<long>(i), args_.begin() + static_cast<long>(i) + 2);
            return value;
        }
        return std::nullopt;
    }
    bool Flag(const std::string& name) {
        for (std::size_t i = 0; i < args_.size(); ++i)
            if (args_[i] == name) {
                args_.erase(args_.begin() + static_cast<long>(i));
                return true;
            }
        return false;
    }
    // The next word that is not an option.
    std::optional<std::string> Positional() {
        for (std::size_t i = 0; i < args_.size(); ++i)
            if (args_[i].rfind("--", 0) != 0) {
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
        if (error_.empty() && !args_.empty()) error_ = "unknown argument '" + args_.front() + "'";
        return error_.empty();
    }
    const std::string& Error() const { return error_; }
    const std::vector<std::string>& Rest() const { return args_; }

private:
    std::vector<std::string> args_;
    std::string error_;
};

inline int Usage(const char* tool, const std::string& error, const char* usage) {
    if (!error.empty()) std::fprintf(stderr, "pilco %s: %s\n", tool, error.c_str());
    std::fprintf(error.empty() ? stdout : stderr, "%s", usage);
    return error.empty() ? 0 : 2;
}

}  // namespace cli
