/*
 * Keeps the first-run state as text in the preferences and, when the player leaves, stores the
 * current time and closes the first run.
 */
#include "online/first_run.h"

#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/io/prefs.h"

bool FirstRun::Active() { return engine::PlayerPrefs::GetString("tutorialTracking", "false") == "false"; }

void FirstRun::Leaving() {
    using engine::PlayerPrefs;
    PlayerPrefs::SetString("ApplicationQuitPause", GameManager::CurrentTime().ToString());
    // Sent before the flag flips, because Active reads that same flag; later departures only
    // update the time.
    if (Active()) {
        Services().analytics().Send("FTUE", {{"complete", "false"},
                                             {"itemSelected", std::to_string(PlayerPrefs::GetInt("FirstItemStoreSelected", -1))},
                                             {"stepTutorial", std::to_string(PlayerPrefs::GetInt("stepTutorial", 0))}});
        PlayerPrefs::SetString("tutorialTracking", "true");
    }
    PlayerPrefs::Save();
}
