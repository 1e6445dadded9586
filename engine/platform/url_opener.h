#pragma once
#include <string>

namespace engine {

// Opens a web address in the desktop's browser. Only http and https addresses are accepted,
// and the address is handed to the opener as one argument, never through a shell, so text
// from content or a web reply cannot turn into a command.
bool OpenUrl(const std::string& url);
bool IsOpenableUrl(const std::string& url);

}  // namespace engine
