/*
 * Reads battery and memory figures from the small text files Linux exposes. BatteryState keeps the
 * last answer of ReadBattery for a minute, while MemoryState reads afresh on each call. Whatever
 * is absent or unreadable ends as an empty optional.
 */
#include "engine/platform/device.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}
}  // namespace

std::optional<Device::Battery> Device::ReadBattery(const fs::path& powerSupplies) {
    std::error_code ec;
    std::vector<fs::path> supplies;
    for (const auto& entry : fs::directory_iterator(powerSupplies, ec)) supplies.push_back(entry.path());
    // Directory order is unspecified; sorting makes the same battery win on each read when there
    // are several.
    std::sort(supplies.begin(), supplies.end());
    for (const auto& supply : supplies) {
        if (FirstLine(supply / "type") != "Battery") continue;
        const std::string capacity = FirstLine(supply / "capacity");
        if (capacity.empty()) continue;
        int percent = 0;
        try {
            // Text that does not start with a number throws, and the search goes on with the next
            // supply.
            percent = std::stoi(capacity);
        } catch (const std::exception&) {
            continue;
        }
        Battery b;
        // "87" becomes 0.87, and a reading of 104 is held to 1.
        b.level = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
        const std::string status = FirstLine(supply / "status");
        b.charging = status == "Charging" || status == "Full";
        return b;
    }
    return std::nullopt;
}

std::optional<Device::Battery> Device::BatteryState() {
    using Clock = std::chrono::steady_clock;
    static std::optional<Battery> last;
    static Clock::time_point readAt{};
    static bool read = false;
    const auto now = Clock::now();
    // The flag, not the value, marks a finished read, so "no battery" is remembered for the minute
    // as well.
    if (!read || now - readAt > std::chrono::minutes(1)) {
        last = ReadBattery("/sys/class/power_supply");
        readAt = now;
        read = true;
    }
    return last;
}

std::optional<Device::Memory> Device::ReadMemory(const fs::path& meminfo) {
    std::ifstream in(meminfo);
    std::string key;
    long long kb = -1, total = -1, available = -1;
    std::string unit;
    // "MemTotal:       16314368 kB"
    while (in >> key >> kb) {
        // Drops the unit, or the bare line end, so the next key starts on a new line.
        std::getline(in, unit);
        if (key == "MemTotal:") total = kb;
        else if (key == "MemAvailable:") available = kb;
    }
    if (total < 0 || available < 0) return std::nullopt;
    // 16314368 kB becomes 15932 MB; fractions are cut off.
    return Memory{static_cast<int>(total / 1024), static_cast<int>(available / 1024)};
}

std::optional<Device::Memory> Device::MemoryState() { return ReadMemory("/proc/meminfo"); }

}  // namespace engine
