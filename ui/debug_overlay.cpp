/*
 * Keeps the latest diagnostic lines in one list shared by the whole process; Show also logs a
 * line, while Keep only stores it.
 */
#include "ui/debug_overlay.h"

#include <algorithm>

#include "engine/core/log.h"

namespace {
std::deque<std::string>& Store() {
    static std::deque<std::string> lines;
    return lines;
}
}  // namespace

void DebugOverlay::Show(std::string_view text) {
    engine::Log(text);
    Keep(text);
}

void DebugOverlay::Keep(std::string_view text) {
    auto& lines = Store();
    lines.emplace_back(text);
    while (lines.size() > kKeep) lines.pop_front();
}

const std::deque<std::string>& DebugOverlay::Lines() { return Store(); }

bool DebugOverlay::Contains(std::string_view text) {
    const auto& lines = Store();
    // Matches a whole line exactly, not a part of one.
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

void DebugOverlay::Clear() { Store().clear(); }
