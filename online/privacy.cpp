/*
 * Reads and writes the player preferences behind the age gate, the ad opt-out and the regional
 * opt-outs. The switches are looked up on each call, with no copy kept. An age passes through two
 * stages: the slider stores a provisional value, ConfirmSliderAge copies it to the confirmed one,
 * and only the confirmed one decides isMinor and so TrackingAllowed.
 */
#include "online/privacy.h"

#include <algorithm>

#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"

namespace {
using engine::PlayerPrefs;

// A switch stored as an int; stored as text (an edited file) it reads as off.
int IntPref(const char* key, int def) { return PlayerPrefs::GetInt(key, def); }
}  // namespace

bool CCPA::isMinor() {
    const int age = StoredAge();
    // With no usable age, 99 replaces the 0, which would otherwise count as below 16. A stored 15
    // is a minor, 16 is not.
    return (age == 0 ? 99 : age) < kAdultAge;
}

bool CCPA::isCCPA() { return IntPref("CCPAOut", 0) != 0; }
bool CCPA::isGDPR() { return IntPref("GDPROut", 0) != 0; }
bool CCPA::isGDPRorCCPAOut() { return isCCPA() || isGDPR(); }

void CCPA::CCPAOptOut(int value) {
    PlayerPrefs::SetInt("CCPAOut", value);
    PlayerPrefs::Save();
    // Runs after the new value is stored, because it reads both opt-outs again: withdrawing one
    // leaves analytics off while the other is set.
    ApplyEngineAnalytics();
}

void CCPA::GDPROptOut(int value) {
    PlayerPrefs::SetInt("GDPROut", value);
    PlayerPrefs::Save();
    ApplyEngineAnalytics();
}

void CCPA::ApplyEngineAnalytics() {
    const bool out = isGDPRorCCPAOut();
    Services().analytics().SetEngineAnalytics(!out);
    if (out) Services().analytics().ForgetDevice();
}

bool CCPA::AdsOff() { return IntPref("adsoff", 0) == 1; }

void CCPA::OptOutOfAds() {
    PlayerPrefs::SetInt("adsoff", 1);
    PlayerPrefs::Save();
}

void CCPA::OptInToAds() {
    PlayerPrefs::DeleteKey("adsoff");
    PlayerPrefs::Save();
}

bool CCPA::TrackingAllowed() { return !AdsOff() && !isMinor(); }

int CCPA::StoredAge() {
    if (!PlayerPrefs::HasKey("PlayerAge")) return 0;
    const int age = IntPref("PlayerAge", 0);
    return ValidAge(age) ? age : 0;
}

void CCPA::SetSliderAge(int age) {
    PlayerPrefs::SetInt("TemporalPlayerAge", std::clamp(age, kSliderMin, kSliderMax));
}

int CCPA::SliderAge() { return std::clamp(IntPref("TemporalPlayerAge", 0), kSliderMin, kSliderMax); }

bool CCPA::ConfirmSliderAge() {
    // Reads the raw preference instead of SliderAge(), so an out-of-range 80 is refused rather
    // than clamped to 65 and confirmed.
    const int age = IntPref("TemporalPlayerAge", 0);
    if (!ValidAge(age)) {
        engine::LogWarning("No age to confirm: the slider stands at " + std::to_string(age));
        return false;
    }
    PlayerPrefs::SetInt("PlayerAge", age);
    PlayerPrefs::Save();
    return true;
}

int CCPA::ReportedAge(int age) { return std::clamp(age, kReportedMin, kReportedMax); }

std::string CCPA::AgeLabel(int age) {
    if (age >= kSliderMax) return "65+";
    if (age <= 0) return "- -";
    return std::to_string(age);
}

bool CCPA::NoticeAccepted() { return IntPref("privacy", 0) == 1; }

void CCPA::AcceptNotice() {
    PlayerPrefs::SetInt("privacy", 1);
    PlayerPrefs::Save();
}

std::string CCPA::UserType() {
    const std::string type = PlayerPrefs::GetString("UserType", "WW");
    return type == "EU" ? "EU" : "WW";
}
