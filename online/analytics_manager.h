#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/time/date_time.h"
#include "online/analytics.h"
#include "online/analytics_log.h"

// The game's analytics. Nothing leaves the game unless tracking is allowed: not in development
// (PILCO_DEVELOPMENT set), no "adsoff", not a minor; the rule is asked on every call, so a
// change of the switches counts at once. On the desktop the events stay in the data folder as
// JSON lines (analytics/events.jsonl) that `pilco analytics` summarises; push messages and the
// social network's activations are not there, and their calls only log.
class AnalyticsManager final : public Analytics {
public:
    static AnalyticsManager& Instance();

    static bool IsEnabled();
    static bool DevelopmentEnvironment();
    static std::filesystem::path EventsFile();
    // This install's identifier, made once; the analytics user id.
    static std::string UserID();

    void CustomEvent(const std::string& name, const Parameters& parameters) override;
    void Send(const std::string& name, const Parameters& parameters) override;
    void TutorialStep(int step) override;
    void AppStart() override;
    void SetEngineAnalytics(bool enabled) override;
    void ForgetDevice() override;

    // Exactly the parameters passed.
    void SendEvents(const std::string& name, const Parameters& parameters);
    void AppStartEvent() { AppStart(); }
    void SetUserProperty(const std::string& property, const std::string& value);
    static void SubscribeNotification(const std::string& topic);
    static void UnsubscribeNotification(const std::string& topic);

    // The per-device record of the maker's database: a JSON object of sections, each an object
    // of text values. The analytics section's values become user properties (each only when it
    // changed, kept as "UserProperty_<name>"); the mediation section, less the five fields that describe the player, becomes
    // the rewarded videos' custom parameters. False (nothing changed) for a record that is not
    // of that shape.
    bool ApplyDeviceRecord(std::string_view text);
    // The record kept in the data folder (device_record.json), when there is one.
    void ReadDeviceRecord();
    const std::map<std::string, std::string>& rewardedVideoParameters() const { return videoParameters_; }

    // Every line handed over is on disk (pause, quit, tools, tests).
    void Flush();
    // Starts over: the time of the start, the file (a test's data folder).
    void Restart();
    bool engineAnalytics() const { return engineAnalytics_; }

private:
    AnalyticsManager();
    void Write(const char* kind, const std::string& name, const Parameters& parameters);
    AnalyticsLog& Log();

    engine::DateTime startingAppTime_;
    bool engineAnalytics_ = true;
    std::unique_ptr<AnalyticsLog> log_;
    std::map<std::string, std::string> videoParameters_;
};
