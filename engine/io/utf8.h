#pragma once
#include <string_view>

namespace engine {

// Well-formed UTF-8 only: no overlong forms, no surrogates, nothing past U+10FFFF. Text that
// passes can be stored as JSON and read back as it was.
bool IsUtf8(std::string_view s);

}  // namespace engine
