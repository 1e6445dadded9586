#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

// Diagnostic lines for support. The options page shows them in its debug field; until a page
// is open they are kept here (and written to the log, so a player's log file has them too).
class DebugOverlay {
public:
    static void Show(std::string_view text);
    // Keeps a line that was logged already (the save store's notices).
    static void Keep(std::string_view text);
    static const std::deque<std::string>& Lines();
    static bool Contains(std::string_view text);
    static void Clear();

private:
    static constexpr std::size_t kKeep = 200;
};
