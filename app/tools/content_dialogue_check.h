#pragma once
// The conversations part of `pilco content check`: every character's conversations against the
// tables they name (items, activities, characters, flags), the requests and their answers, the
// bands that must leave each character something to say at every level, the first day's
// conversations the tutorial starts by number, and every drawn character being one a tap can
// talk to.
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/schedule_types.h"

class PilcoItemData;

struct DialogueCheckInput {
    std::filesystem::path root;
    const std::vector<GameManagerScheduleTypes::Activity>* activities = nullptr;
    const std::vector<GameManagerScheduleTypes::Characters>* characters = nullptr;
    std::string charactersFile;
    std::vector<std::string> nonfriendables;
    const PilcoItemData* items = nullptr;
};

struct DialogueReport {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
    int dialogues = 0;
    int conversations = 0;
    // For the rhythm rules: flags conversations set (flag -> who), flags they need (flag, file,
    // rule), and activities a "yes" can start.
    std::map<std::string, std::string> flagsSet;
    std::vector<std::tuple<std::string, std::string, std::string>> flagsNeeded;
    std::vector<int> activitiesStarted;
};

DialogueReport CheckConversations(const DialogueCheckInput& in);

// "Captain Zeppo" -> "CaptainZeppo": the object (and file) name of a character's dialogue.
std::string DialogueObjectName(const std::string& character);
