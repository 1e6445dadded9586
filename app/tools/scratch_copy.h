#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

// The start-up counts a session and may write the record; the inspectors look at a copy of the
// player's folder so that looking never changes what they look at.
class ScratchCopy {
public:
    ScratchCopy(const std::filesystem::path& data, const std::filesystem::path& cloud, const std::string& tool) {
        namespace fs = std::filesystem;
        dir_ = fs::temp_directory_path() / ("pilco-" + tool + "-" + std::to_string(::getpid()));
        std::error_code ec;
        fs::remove_all(dir_, ec);
        fs::create_directories(dir_ / "data", ec);
        if (fs::is_directory(data)) fs::copy(data, dir_ / "data", fs::copy_options::recursive, ec);
        fs::remove_all(dir_ / "data" / "cloud", ec);
        if (fs::is_directory(cloud)) fs::copy(cloud, dir_ / "cloud", fs::copy_options::recursive, ec);
        fs::create_directories(dir_ / "cloud", ec);
    }
    ~ScratchCopy() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;
    std::filesystem::path data() const { return dir_ / "data"; }
    std::filesystem::path cloud() const { return dir_ / "cloud"; }

private:
    std::filesystem::path dir_;
};
