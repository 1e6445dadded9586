#pragma once

// The device's battery.
class DeviceStatus {
public:
    virtual ~DeviceStatus() = default;
    // 0 to 1.
    virtual float BatteryLevel() = 0;
    virtual bool Charging() = 0;
};

// The engine's reading of the battery; a machine without one counts as full and not charging.
class EngineDeviceStatus final : public DeviceStatus {
public:
    float BatteryLevel() override;
    bool Charging() override;
};
