#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A rule that must abandon the operation it is in throws this. The world catches it at the
// boundary of each step, event and routine resume, logs it, and carries on with the next one.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
