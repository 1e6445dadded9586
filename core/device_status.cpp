/*
 * Answers from the engine's battery state, asked for anew on each call; nothing is kept here.
 */
#include "core/device_status.h"

#include "engine/platform/device.h"

float EngineDeviceStatus::BatteryLevel() {
    const auto battery = engine::Device::BatteryState();
    return battery ? battery->level : 1.0f;
}

bool EngineDeviceStatus::Charging() {
    const auto battery = engine::Device::BatteryState();
    return battery && battery->charging;
}
