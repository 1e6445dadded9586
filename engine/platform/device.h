#pragma once
#include <filesystem>
#include <optional>

namespace engine {

// Questions the game asks about the device it runs on.
struct Device {
    // Some rules differ on the iPhone, where the cloud store is ready without asking. This game
    // runs on desktops, so the answer is always no; the check stays so the rules read as written.
    static constexpr bool IsIPhone() { return false; }

    struct Battery {
        float level = 1;  // 0 to 1
        bool charging = false;
    };
    // The first battery the system reports (Linux: /sys/class/power_supply); none on a machine
    // without one. Read at most once a minute: the answer changes slowly and the game asks often.
    static std::optional<Battery> BatteryState();
    // The same read from another folder of power supplies, at once (tests).
    static std::optional<Battery> ReadBattery(const std::filesystem::path& powerSupplies);

    // Memory in megabytes (Linux: /proc/meminfo): all of it, and what is free for a program to
    // take now without pushing others out. None when the system does not say.
    struct Memory {
        int totalMB = 0;
        int availableMB = 0;
    };
    static std::optional<Memory> MemoryState();
    // The same read from another file in /proc/meminfo's form (tests).
    static std::optional<Memory> ReadMemory(const std::filesystem::path& meminfo);
};

}  // namespace engine
