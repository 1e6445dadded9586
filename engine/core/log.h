#pragma once
#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's one log. Lines go to stderr and, once a data folder is known, to "pilco.log" in it.
// The last lines stay in memory so that tests can assert on the exact texts.
class LogSink {
public:
    static LogSink& Get();

    void Write(LogLevel level, std::string_view text);
    void SetFile(const std::filesystem::path& path);  // empty path: no file
    void SetEcho(bool toStderr) { echo_ = toStderr; }
    bool Echo() const { return echo_; }

    const std::deque<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;              // a line equal to text
    bool ContainsPrefix(std::string_view prefix) const;      // a line starting with prefix
    std::size_t Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

    // A status line (the headless runner's) is redrawn in place on a terminal; a log line
    // written meanwhile must first move it out of the way.
    void SetStatusLineActive(bool active) { statusActive_ = active; }

private:
    LogSink();
    std::deque<LogLine> lines_;
    std::size_t keep_ = 4000;
    bool echo_ = true;
    bool statusActive_ = false;
    std::FILE* file_ = nullptr;
};

void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);

}  // namespace engine
