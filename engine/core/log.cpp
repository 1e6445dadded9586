#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

LogSink& LogSink::Get() {
    static LogSink sink;
    return sink;
}

LogSink::LogSink() {
    if (const char* quiet = std::getenv("PILCO_QUIET_LOG"); quiet && *quiet == '1') echo_ = false;
}

void LogSink::SetFile(const std::filesystem::path& path) {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!path.empty()) file_ = std::fopen(path.string().c_str(), "a");
}

void LogSink::Write(LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
    while (lines_.size() > keep_) lines_.pop_front();
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    if (echo_) {
        if (statusActive_) std::fputs("\r\x1b[K", stderr);
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
    if (file_) {
        std::fprintf(file_, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
        std::fflush(file_);
    }
}

bool LogSink::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogSink::ContainsPrefix(std::string_view prefix) const {
    for (const auto& l : lines_)
        if (std::string_view(l.text).substr(0, prefix.size()) == prefix) return true;
    return false;
}

std::size_t LogSink::Count(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& l : lines_)
        if (l.text == text) ++n;
    return n;
}

void Log(std::string_view text) { LogSink::Get().Write(LogLevel::Info, text); }
void LogWarning(std::string_view text) { LogSink::Get().Write(LogLevel::Warning, text); }
void LogError(std::string_view text) { LogSink::Get().Write(LogLevel::Error, text); }

}  // namespace engine
