#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Standard Base64 (RFC 4648, with padding) of the bytes of a text.
std::string Base64Encode(std::string_view plainText);
// None when the text is not Base64. Line breaks and spaces inside it are ignored.
std::optional<std::string> TryBase64Decode(std::string_view base64EncodedData);
// Text that is not Base64 decodes to the empty string (and a warning in the log).
std::string Base64Decode(std::string_view base64EncodedData);

}  // namespace engine
