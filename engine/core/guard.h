#pragma once
#include <exception>
#include <string>

#include "engine/core/error.h"
#include "engine/core/log.h"

namespace engine {

// Logs the exception in flight; call only from inside a catch block. Game code never brings the
// frame down: the world logs what escaped a step and goes on with the next one.
inline void LogCurrentException() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(e.what());
    } catch (...) {
        LogError("Unknown error");
    }
}

template <class F>
inline void Guarded(F&& f) noexcept {
    try {
        f();
    } catch (...) {
        LogCurrentException();
    }
}

}  // namespace engine
