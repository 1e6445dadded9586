/*
 * Keeps the recent log lines in memory and copies them to stderr and to a file. The free functions
 * at the end pass through the one shared sink to the three-part Write, which stores the line,
 * echoes it and then appends it to the file. OpenFile and Write both compare the tracked file size
 * with the cap and call Rotate, which needs the file closed.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

// Built on first use, so code that logs during static initialisation still finds a working sink.
LogSink& LogSink::Get() {
    static LogSink sink;
    return sink;
}

LogSink::LogSink() {
    // Silences only the echo; memory and file still get the line, and the verbose switch overrides
    // it.
    if (const char* quiet = std::getenv("PILCO_QUIET_LOG"); quiet && *quiet == '1') echo_ = false;
}

void LogSink::SetFile(const std::filesystem::path& path) {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    path_ = path;
    if (!path_.empty()) OpenFile();
}

void LogSink::SetFileCap(std::uintmax_t bytes, int keptFiles) {
    fileCap_ = bytes;
    // At least one old file is kept, because Rotate always moves the current one to ".1".
    keptFiles_ = keptFiles < 1 ? 1 : keptFiles;
}

void LogSink::OpenFile() {
    std::error_code ec;
    fileSize_ = std::filesystem::file_size(path_, ec);
    // On an error file_size returns the largest value, which would look like a full file and start
    // a rotation.
    if (ec) fileSize_ = 0;
    if (fileSize_ >= fileCap_) Rotate();
    file_ = std::fopen(path_.string().c_str(), "a");
}

void LogSink::Rotate() {
    std::error_code ec;
    auto numbered = [this](int n) {
        auto p = path_;
        p += ".";
        p += std::to_string(n);
        return p;
    };
    // With three kept files: ".3" is removed, ".2" becomes ".3", ".1" becomes ".2", then the
    // current file becomes ".1". Going from the highest number down keeps a rename from
    // overwriting a file not yet moved.
    std::filesystem::remove(numbered(keptFiles_), ec);
    for (int n = keptFiles_ - 1; n >= 1; --n)
        if (std::filesystem::exists(numbered(n), ec)) std::filesystem::rename(numbered(n), numbered(n + 1), ec);
    std::filesystem::rename(path_, numbered(1), ec);
    fileSize_ = 0;
}

void LogSink::Write(LogLevel level, std::string_view text) { Write(level, text, {}); }

void LogSink::Write(LogLevel level, std::string_view head, std::string_view tail) {
    // A log at its bound gives the oldest line's room to the newest: the lines a pass a
    // minute writes make no garbage once the game has run a while.
    std::string text;
    if (!lines_.empty() && lines_.size() >= keep_) {
        text = std::move(lines_.front().text);
        lines_.pop_front();
    }
    text.assign(head);
    text.append(tail);
    lines_.push_back({level, std::move(text)});
    const std::string& out = lines_.back().text;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    if (verbose_ || (echo_ && level != LogLevel::Info)) {
        if (statusActive_) std::fputs("\r\x1b[K", stderr);
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(out.size()), out.data());
    }
    if (file_) {
        const int n = std::fprintf(file_, "%s%.*s\n", prefix, static_cast<int>(out.size()), out.data());
        std::fflush(file_);
        // A failed write returns a negative count, which must not reach the unsigned size.
        if (n > 0) fileSize_ += static_cast<std::uintmax_t>(n);
        // Checked after writing, so the line that crosses the cap stays whole in the old file.
        if (fileSize_ >= fileCap_) {
            std::fclose(file_);
            file_ = nullptr;
            Rotate();
            file_ = std::fopen(path_.string().c_str(), "a");
        }
    }
}

bool LogSink::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogSink::ContainsPrefix(std::string_view prefix) const {
    for (const auto& l : lines_)
        if (std::string_view(l.text).substr(0, prefix.size()) == prefix) return true;
    return false;
}

// Sees only lines still in memory: those dropped at the bound or by Clear no longer count.
std::size_t LogSink::Count(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& l : lines_)
        if (l.text == text) ++n;
    return n;
}

void Log(std::string_view text) { LogSink::Get().Write(LogLevel::Info, text); }
void Log(std::string_view head, std::string_view tail) { LogSink::Get().Write(LogLevel::Info, head, tail); }
void LogWarning(std::string_view text) { LogSink::Get().Write(LogLevel::Warning, text); }
void LogError(std::string_view text) { LogSink::Get().Write(LogLevel::Error, text); }

}  // namespace engine
