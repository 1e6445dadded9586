/*
 * Appends text lines to a size-capped file from a thread of its own. Append queues a line under
 * mutex_ and wakes Run, which swaps the whole queue out and writes it with the mutex released, so
 * callers never wait for the disk. The destructor lets Run empty the queue before joining it.
 */
#include "online/analytics_log.h"

#include <fstream>
#include <system_error>

// Run starts at once and uses the other members, so thread_ has to stay the last one declared.
AnalyticsLog::AnalyticsLog(std::filesystem::path file, std::size_t cap)
    : file_(std::move(file)), cap_(cap), thread_([this] { Run(); }) {}

AnalyticsLog::~AnalyticsLog() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::filesystem::path AnalyticsLog::OlderFile() const {
    auto older = file_;
    older += ".1";
    return older;
}

void AnalyticsLog::Append(std::string line) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(line));
    }
    wake_.notify_one();
}

void AnalyticsLog::Flush() {
    std::unique_lock lock(mutex_);
    // Both tests are needed: during a write pending_ is already empty, and only writing_ shows
    // that the batch is unfinished.
    idle_.wait(lock, [this] { return pending_.empty() && !writing_; });
}

std::size_t AnalyticsLog::lost() const {
    std::lock_guard lock(mutex_);
    return lost_;
}

void AnalyticsLog::Run() {
    std::vector<std::string> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !pending_.empty(); });
        if (pending_.empty() && stop_) break;
        batch.swap(pending_);
        writing_ = true;
        lock.unlock();
        Write(batch);
        batch.clear();
        lock.lock();
        writing_ = false;
        if (pending_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

void AnalyticsLog::Write(const std::vector<std::string>& lines) {
    std::error_code ec;
    // Only the file's own folder is made: a data folder that has gone is not made again.
    std::filesystem::create_directory(file_.parent_path(), ec);
    std::uintmax_t size = std::filesystem::file_size(file_, ec);
    if (ec) size = 0;
    std::ofstream out;
    std::size_t failed = 0;
    for (const std::string& line : lines) {
        const std::size_t bytes = line.size() + 1;
        if (bytes > cap_) {
            ++failed;
            continue;
        }
        // With a cap of 100 and 90 bytes in the file, 10 more still fit but 11 rotate it first. If
        // the rename fails the full file is deleted, giving up its lines to keep the cap.
        if (size + bytes > cap_) {
            if (out.is_open()) out.close();
            std::filesystem::rename(file_, OlderFile(), ec);
            if (ec) std::filesystem::remove(file_, ec);
            size = 0;
        }
        if (!out.is_open()) {
            out.open(file_, std::ios::binary | std::ios::app);
            if (!out) {
                ++failed;
                continue;
            }
        }
        out << line << '\n';
        // Closed so that the next line tries a fresh open, which clears the error state when it
        // succeeds.
        if (!out) {
            ++failed;
            out.close();
            continue;
        }
        size += bytes;
    }
    if (out.is_open()) out.flush();
    if (failed) {
        std::lock_guard lock(mutex_);
        lost_ += failed;
    }
}
