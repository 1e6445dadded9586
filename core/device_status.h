#pragma once

// The device's battery.
class DeviceStatus {
public:
    virtual ~DeviceStatus() = default;
    // 0 to 1.
    virtual float BatteryLevel() = 0;
    virtual bool Charging() = 0;
};
