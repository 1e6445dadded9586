/*
 * Records analytics events as JSON lines in the data folder, sending nothing over a network. The
 * public calls pass through IsEnabled, then Write builds the line and hands it to the AnalyticsLog
 * that Log makes on first use. Making that log also reads the device record, whose changed user
 * properties are written as events too. Attribution and push messages only leave a note in the
 * engine's log.
 */
#include "online/analytics_manager.h"

#include <cstdio>
#include <cstdlib>
#include <random>

#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/prefs.h"
#include "online/privacy.h"
#include "persistence/save_manager.h"

namespace {
// The sections of the per-device record; the names are the services'.
constexpr const char* kMediationSection = "LevelPlay";
constexpr const char* kAnalyticsSection = "Firebase";
// A record larger than this is not a per-device record.
constexpr std::size_t kMostRecordBytes = 64 * 1024;
}  // namespace

AnalyticsManager& AnalyticsManager::Instance() {
    static AnalyticsManager manager;
    return manager;
}

// The loading time in AppStart counts from here, that is from the first call of Instance, so that
// call belongs early in the start-up.
AnalyticsManager::AnalyticsManager() : startingAppTime_(GameManager::CurrentTime()) {}

// A set variable counts unless it is empty or exactly "0"; "false" therefore still means
// development and turns the events off.
bool AnalyticsManager::DevelopmentEnvironment() {
    const char* dev = std::getenv("PILCO_DEVELOPMENT");
    return dev && *dev && std::string(dev) != "0";
}

bool AnalyticsManager::IsEnabled() { return !DevelopmentEnvironment() && CCPA::TrackingAllowed(); }

std::filesystem::path AnalyticsManager::EventsFile() {
    return engine::files::DataFolder() / "analytics" / "events.jsonl";
}

// Four random 32-bit numbers, each padded to eight hex digits, make the 32 characters the length
// check expects. A stored text of another length is replaced by a new identifier.
std::string AnalyticsManager::UserID() {
    std::string id = engine::PlayerPrefs::GetString("deviceUniqueIdentifier");
    if (id.size() == 32) return id;
    std::random_device device;
    char buffer[9];
    id.clear();
    for (int i = 0; i < 4; ++i) {
        std::snprintf(buffer, sizeof buffer, "%08x", static_cast<unsigned>(device()));
        id += buffer;
    }
    engine::PlayerPrefs::SetString("deviceUniqueIdentifier", id);
    return id;
}

void AnalyticsManager::Restart() {
    if (log_) log_->Flush();
    log_.reset();
    startingAppTime_ = GameManager::CurrentTime();
    engineAnalytics_ = true;
    videoParameters_.clear();
}

AnalyticsLog& AnalyticsManager::Log() {
    const auto file = EventsFile();
    if (!log_ || log_->file() != file) {
        if (log_) log_->Flush();
        // log_ must be set before the record is read: ReadDeviceRecord can come back here through
        // SetUserProperty and Write, and then has to find a log for this file. It also means the
        // record's properties land ahead of the event that opened the log.
        log_ = std::make_unique<AnalyticsLog>(file);
        // The maker's per-device record arrives with the first event of this data folder.
        ReadDeviceRecord();
    }
    return *log_;
}

void AnalyticsManager::Flush() {
    if (log_) log_->Flush();
}

// The ordered object keeps the keys in the order they are added. A parameter given twice keeps its
// first place but takes the later value, so a caller's "userID" overrides the one Send adds. Line
// breaks inside texts are escaped, which keeps an event on one line, and invalid UTF-8 is replaced
// instead of throwing.
void AnalyticsManager::Write(const char* kind, const std::string& name, const Parameters& parameters) {
    nlohmann::ordered_json line;
    line["time"] = GameManager::CurrentTime().ToString();
    line[kind] = name;
    auto& p = line["parameters"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) p[key] = value;
    Log().Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AnalyticsManager::SendEvents(const std::string& name, const Parameters& parameters) {
    if (!IsEnabled()) return;
    engine::Log("Analytics event " + name);
    Write("event", name, parameters);
}

void AnalyticsManager::Send(const std::string& name, const Parameters& parameters) {
    // SendEvents asks again, but leaving here keeps UserID from making and storing an identifier
    // while analytics are off.
    if (!IsEnabled()) return;
    const auto* record = SaveManager::save.get();
    Parameters all = {{"timeStamp", GameManager::CurrentTime().ToString()},
                      {"levelNumber", std::to_string(record ? record->lastDiaryPage : 0)},
                      {"userID", UserID()}};
    all.insert(all.end(), parameters.begin(), parameters.end());
    SendEvents(name, all);
}

void AnalyticsManager::CustomEvent(const std::string& name, const Parameters& parameters) {
    // engineAnalytics_ holds back only custom events and tutorial steps; Send, AppStart and user
    // properties do not look at it.
    if (!IsEnabled() || !engineAnalytics_) return;
    Write("customEvent", name, parameters);
}

void AnalyticsManager::TutorialStep(int step) {
    if (!IsEnabled() || !engineAnalytics_) return;
    Write("tutorialStep", "Tutorial", {{"step", std::to_string(step)}});
}

void AnalyticsManager::AppStart() {
    const engine::DateTime now = GameManager::CurrentTime();
    // Without a readable stored time the last session counts as now, which reports 0.000 seconds.
    // The time stamp sent is that of the start, not of this call: a start at 10:00:00 reported at
    // 10:00:02.5 gives a loading time of 2.500.
    engine::DateTime last = now;
    if (auto stored = engine::DateTime::Parse(engine::PlayerPrefs::GetString("ApplicationQuitPause"))) last = *stored;
    char loading[32], since[32];
    std::snprintf(loading, sizeof loading, "%.3f", (now - startingAppTime_).TotalSeconds());
    std::snprintf(since, sizeof since, "%.3f", (now - last).TotalSeconds());
    SendEvents("appStart", {{"timeStamp", startingAppTime_.ToString()},
                            {"loadingTime", loading},
                            {"time_since_last_session", since}});
}

void AnalyticsManager::SetEngineAnalytics(bool enabled) { engineAnalytics_ = enabled; }

void AnalyticsManager::ForgetDevice() {
    engine::Log("Attribution: this device is to be forgotten (no attribution service on this platform)");
}

void AnalyticsManager::SetUserProperty(const std::string& property, const std::string& value) {
    if (!IsEnabled()) return;
    Write("userProperty", property, {{"value", value}});
}

void AnalyticsManager::SubscribeNotification(const std::string& topic) {
    engine::Log("Push messages: no service on this platform to subscribe to " + topic);
}

void AnalyticsManager::UnsubscribeNotification(const std::string& topic) {
    engine::Log("Push messages: no service on this platform to unsubscribe from " + topic);
}

bool AnalyticsManager::ApplyDeviceRecord(std::string_view text) {
    if (text.empty() || text.size() > kMostRecordBytes) return false;
    // With exceptions off, text that does not parse gives a discarded value, which fails the
    // object test below.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return false;
    // Every section an object of texts, or the record is not read at all.
    for (const auto& [name, section] : doc.items()) {
        if (!section.is_object()) return false;
        for (const auto& [key, value] : section.items())
            if (!value.is_string()) return false;
    }
    // The section replaces videoParameters_ as a whole, without the five keys skipped below; if
    // nothing else is in it, the earlier parameters stay.
    if (auto it = doc.find(kMediationSection); it != doc.end()) {
        std::map<std::string, std::string> params;
        for (const auto& [key, value] : it->items()) {
            if (key == "Age" || key == "Gender" || key == "Paying" || key == "iap_total" || key == "userCreationDate")
                continue;
            params[key] = value.get<std::string>();
        }
        if (!params.empty()) videoParameters_ = std::move(params);
    }
    if (auto it = doc.find(kAnalyticsSection); it != doc.end()) {
        for (const auto& [key, value] : it->items()) {
            const std::string& v = value.get_ref<const std::string&>();
            // Kept apart from the game's own preferences, so a record can never change the
            // privacy switches, the age or the game itself.
            const std::string pref = "UserProperty_" + key;
            // The default of one space stands for nothing stored, so even an empty text is
            // recorded the first time. A value equal to the stored one is skipped, so reading the
            // same record at every start does not repeat its events.
            if (engine::PlayerPrefs::GetString(pref, " ") == v) continue;
            engine::PlayerPrefs::SetString(pref, v);
            SetUserProperty(key, v);
        }
    }
    return true;
}

// Having no record is normal and passes silently; only a file that is there but cannot be read or
// applied is reported as an error.
void AnalyticsManager::ReadDeviceRecord() {
    if (!IsEnabled()) return;
    const auto file = engine::files::DataFolder() / "device_record.json";
    if (!engine::files::Exists(file)) return;
    auto bytes = engine::files::ReadFile(file);
    if (!bytes || !ApplyDeviceRecord(*bytes)) engine::LogError("The device record in " + file.string() + " does not read");
}
