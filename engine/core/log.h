#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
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

// The game's one log. Every line goes to "pilco.log" in the data folder once one is known;
// stderr shows only warnings and errors unless asked for everything (--verbose), so a player's
// terminal is not filled with the schedule's chatter. The last lines stay in memory so that
// tests can assert on the exact texts.
class LogSink {
public:
    static LogSink& Get();

    void Write(LogLevel level, std::string_view text);
    // A line made of two parts ("Checking: " and a name): put together in the line's own room,
    // so the passes a minute write their lines without making and dropping a string each.
    void Write(LogLevel level, std::string_view head, std::string_view tail);
    // Empty path: no file. A file that has reached its cap is moved aside first (see SetFileCap).
    void SetFile(const std::filesystem::path& path);
    // The file is moved aside as "<name>.1" once it holds `bytes`; older ones shift to ".2" and
    // on, and the one past `keptFiles` is removed, so the log never grows without bound.
    void SetFileCap(std::uintmax_t bytes, int keptFiles);
    void SetEcho(bool toStderr) { echo_ = toStderr; }
    bool Echo() const { return echo_; }
    // Every line on stderr, informational ones too, even where a tool quietened the echo.
    void SetVerbose(bool verbose) { verbose_ = verbose; }
    bool Verbose() const { return verbose_; }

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
    void OpenFile();
    void Rotate();

    std::deque<LogLine> lines_;
    std::size_t keep_ = 4000;
    bool echo_ = true;
    bool verbose_ = false;
    bool statusActive_ = false;
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    std::uintmax_t fileSize_ = 0;
    std::uintmax_t fileCap_ = 1024 * 1024;
    int keptFiles_ = 3;
};

void Log(std::string_view text);
void Log(std::string_view head, std::string_view tail);
void LogWarning(std::string_view text);
void LogError(std::string_view text);

}  // namespace engine
