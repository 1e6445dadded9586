/*
 * Builds an imitation power-supply tree in the temporary folder, one subfolder of small text files
 * for each supply, and checks what ReadBattery makes of it. The table cases rebuild the tree from
 * nothing, so no file of the previous case can influence the next. After the table, the same call
 * has to report no battery for a tree with mains only and for a folder that doesn't exist.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/device.h"

namespace {

namespace fs = std::filesystem;

void Supply(const fs::path& root, const std::string& name, const std::string& type, const std::string& capacity,
            const std::string& status) {
    fs::create_directories(root / name);
    std::ofstream(root / name / "type") << type << "\n";
    // An empty argument leaves the file out altogether, which is a different case from a file
    // holding a blank line.
    if (!capacity.empty()) std::ofstream(root / name / "capacity") << capacity << "\n";
    if (!status.empty()) std::ofstream(root / name / "status") << status << "\n";
}

TEST(DeviceBattery, ReadsTheFirstBatteryOfThePowerSupplies) {
    struct Case {
        const char* what;
        std::string capacity, status;
        bool known;
        float level;
        bool charging;
    };
    const Case cases[] = {
        {"discharging", "42", "Discharging", true, 0.42f, false},
        {"charging", "80", "Charging", true, 0.8f, true},
        {"full on mains", "100", "Full", true, 1.0f, true},
        {"over a hundred", "104", "Unknown", true, 1.0f, false},
        {"capacity unreadable", "lots", "Charging", false, 0, false},
        {"no capacity", "", "Charging", false, 0, false},
    };
    const fs::path root = fs::temp_directory_path() / ("pilco-power-" + std::to_string(::getpid()));
    for (const auto& c : cases) {
        fs::remove_all(root);
        // The mains supply stands beside the battery in each case, so the reader has to tell
        // supplies apart by their type.
        Supply(root, "AC", "Mains", "", "");
        Supply(root, "BAT0", "Battery", c.capacity, c.status);
        const auto b = engine::Device::ReadBattery(root);
        ASSERT_EQ(b.has_value(), c.known) << c.what;
        // Where no battery was expected there is nothing to compare, and dereferencing the empty
        // optional would be undefined.
        if (!b) continue;
        EXPECT_FLOAT_EQ(b->level, c.level) << c.what;
        EXPECT_EQ(b->charging, c.charging) << c.what;
    }
    fs::remove_all(root);
    Supply(root, "AC", "Mains", "", "");
    EXPECT_FALSE(engine::Device::ReadBattery(root)) << "a desktop on mains has no battery";
    EXPECT_FALSE(engine::Device::ReadBattery(root / "missing"));
    fs::remove_all(root);
}

}  // namespace
