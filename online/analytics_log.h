#pragma once
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Where analytics events stay on the desktop: one JSON object a line in the data folder.
// Lines are handed to a writer thread, so writing one costs the frame only a copy; the file
// is rotated to one older file when it passes its cap, so the two together never pass twice
// the cap, and a line longer than the cap is dropped.
class AnalyticsLog {
public:
    static constexpr std::size_t kDefaultCap = 512 * 1024;

    explicit AnalyticsLog(std::filesystem::path file, std::size_t cap = kDefaultCap);
    ~AnalyticsLog();
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    void Append(std::string line);
    // Waits until every line handed over is on disk.
    void Flush();

    const std::filesystem::path& file() const { return file_; }
    std::filesystem::path OlderFile() const;
    std::size_t cap() const { return cap_; }
    // Lines that could not be written (folder not writable) since the start.
    std::size_t lost() const;

private:
    void Run();
    void Write(const std::vector<std::string>& lines);

    std::filesystem::path file_;
    std::size_t cap_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<std::string> pending_;
    bool writing_ = false;
    bool stop_ = false;
    std::size_t lost_ = 0;
    std::thread thread_;
};
