/*
 * Picks the home's wallpaper from the flags in the save record and puts its three sprites on the
 * walls. Both roll entry points end in ChooseWallpaper, which tests the configured names in list
 * order and hands the winner to SetWallpaper.
 */
#include "scenes/wallpaper_sleep_time.h"

#include "persistence/save_manager.h"
#include "scenes/scene_data.h"

void WallpaperSleepTime::Describe(engine::TypeBuilder<WallpaperSleepTime>& t) {
    t.Inherit<CubicleSleepTime>().Field("wallpapers", &WallpaperSleepTime::wallpapers)
        .Field("defaultWallpaper", &WallpaperSleepTime::defaultWallpaper)
        .Field("level1Wall", &WallpaperSleepTime::level1Wall)
        .Field("level2Wall", &WallpaperSleepTime::level2Wall)
        .Field("level3Wall", &WallpaperSleepTime::level3Wall);
}

// The name being present is enough; the time the flag was set plays no part. Without a record no
// flag counts as set, so the default goes up.
bool WallpaperSleepTime::WallpaperActive(const std::string& wallpaperName) {
    if (!SaveManager::save || !SaveManager::save->savedSleep) return false;
    for (const auto& flag : *SaveManager::save->savedSleep)
        if (flag.name == wallpaperName) return true;
    return false;
}

void WallpaperSleepTime::SetWallpaper(const WallpaperSetting& wallpaper) {
    SetObjectSprite(level1Wall.get(), wallpaper.level1);
    SetObjectSprite(level2Wall.get(), wallpaper.level2);
    SetObjectSprite(level3Wall.get(), wallpaper.level3);
    applied = wallpaper.wallpaperName;
}

bool WallpaperSleepTime::RollAtOnce(engine::DateTime now, std::size_t index) {
    SeedRoll(now, index);
    ChooseWallpaper();
    return true;
}

void WallpaperSleepTime::ChooseWallpaper() {
    // When several flags are set, the earliest in the list wins. This is a pointer, not a copy,
    // because its address later tells whether the default was used.
    const WallpaperSetting* chosen = &defaultWallpaper;
    for (const auto& w : wallpapers)
        if (WallpaperActive(w.wallpaperName)) {
            chosen = &w;
            break;
        }
    SetWallpaper(*chosen);
    NoteRoll(gameObject()->activeSelf(), chosen == &defaultWallpaper ? "default wallpaper" : "");
}

engine::Routine WallpaperSleepTime::RollSleep() {
    ChooseWallpaper();
    co_return;
}
