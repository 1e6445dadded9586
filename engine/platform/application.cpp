/*
 * Keeps one process-wide atomic flag that asks the program to end; exchange makes repeated
 * requests log once until ResetQuit.
 */
#include "engine/platform/application.h"

#include <atomic>

#include "engine/core/log.h"

namespace engine {

namespace {
std::atomic<bool> g_quit{false};
}

void Application::Quit() {
    if (!g_quit.exchange(true)) Log("The application was asked to quit");
}

bool Application::QuitRequested() { return g_quit; }

void Application::ResetQuit() { g_quit = false; }

}  // namespace engine
