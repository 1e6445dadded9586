#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "localisation/text_families.h"

// A family whose texts sit at known places of one content file (a template, a data file):
// they are read from those places and written back there, the rest of the file untouched.
struct JsonTextFamilyPlaces {
    std::string name;          // "notifications"
    std::string tableFile;     // "/notificationsLocalisation.json"
    std::string resourcePath;  // "templates/Online/NotificationManager.json", under the content folder
    int category = -1;         // its place in the compiled list; -1: not compiled
    // The places of the texts in table order, as JSON pointers into the file.
    std::function<std::vector<nlohmann::ordered_json::json_pointer>(const nlohmann::ordered_json&)> places;
};

std::unique_ptr<TextFamily> MakeJsonTextFamily(JsonTextFamilyPlaces where);

// The notification texts of the NotificationManager template, each title then its body, in the
// template's order (the farm's calls, then the mail's, then the morning hello); compiled into
// category 7.
std::unique_ptr<TextFamily> MakeNotificationTextFamily();
