#pragma once
#include <string>

// An interface string (content/data/interface_texts.json) by its text ID, in the display
// language; the ID itself when there is none, so a missing text shows instead of hiding.
std::string OnlineText(const std::string& id);
