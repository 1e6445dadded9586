#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "scenes/cubicle_sleep_time.h"

struct WallpaperSleepTimeTypes {
    struct WallpaperSetting {
        // The flag that selects it; by convention it ends in "wallpaper".
        std::string wallpaperName;
        std::string level1;
        std::string level2;
        std::string level3;

        template <class V>
        void Fields(V& v) {
            v("wallpaperName", wallpaperName);
            v("level1", level1);
            v("level2", level2);
            v("level3", level3);
        }
    };
};

// The home's wallpaper: the first configured wallpaper whose flag is set, else the default.
// The walls are the objects carrying the three sprite renderers of the house's floors.
class WallpaperSleepTime : public CubicleSleepTime, public WallpaperSleepTimeTypes {
public:
    std::vector<WallpaperSetting> wallpapers;
    WallpaperSetting defaultWallpaper;
    engine::Ref<engine::Object> level1Wall;
    engine::Ref<engine::Object> level2Wall;
    engine::Ref<engine::Object> level3Wall;

    // The wallpaper the last roll put up, for the inspector.
    std::string applied;

    static void Describe(engine::TypeBuilder<WallpaperSleepTime>& t);

    engine::Routine RollSleep() override;
    bool RollAtOnce(engine::DateTime now, std::size_t index) override;
    void ChooseWallpaper();
    static bool WallpaperActive(const std::string& wallpaperName);
    void SetWallpaper(const WallpaperSetting& wallpaper);
};
