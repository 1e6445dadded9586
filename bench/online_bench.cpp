// The outside-world figures: an analytics event written (the line goes to a writer thread behind
// the frame), a share card drawn and saved at 1080 x 1080, a photo taken, and every local
// notification scheduled as the game pauses.
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "bench/bench_game.h"
#include "bench/bench_main.h"
#include "core/game_run.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/platform/notifications.h"
#include "online/analytics_manager.h"
#include "online/camera_popup.h"
#include "online/notification_manager.h"
#include "online/share_manager.h"
#include "persistence/save_manager.h"

namespace {

namespace fs = std::filesystem;

// The lambda runs on the first call alone, since its result initialises a static. Later calls
// return the same path, so benchmarks that ignore the result still call this for its side effects:
// the data folder, resource root and preferences are process-wide settings.
const fs::path& Folder() {
    static const fs::path folder = [] {
        // The process id in the name keeps two runs at the same time out of each other's files.
        const fs::path f = fs::temp_directory_path() / ("pilco-online-bench-" + std::to_string(::getpid()));
        fs::create_directories(f);
        engine::LogSink::Get().SetEcho(false);
        engine::Resources::SetRoot(PILCO_SOURCE_CONTENT);
        engine::files::SetDataFolder(f);
        engine::PlayerPrefs::Open(f / "prefs.json");
        return f;
    }();
    return folder;
}

void AnalyticsEvent(benchmark::State& state) {
    Folder();
    auto& analytics = AnalyticsManager::Instance();
    analytics.Restart();
    for (auto _ : state)
        analytics.Send("GachaUnlocked", {{"toyID", "12"}, {"toyName", "Kokeshi"}, {"rarity", "2"}});
    // The timing ends with the loop, so waiting here for the queued lines does not count towards
    // the cost of an event.
    analytics.Flush();
}
BENCHMARK(AnalyticsEvent);

void ShareCard1080(benchmark::State& state) {
    Folder();
    ShareCard card{"New Diary Entry!", "Tea time at Moca's", "Moca poured the tea and Pilco brought the carrot cake."};
    const fs::path file = Folder() / "card.png";
    std::string error;
    // Each iteration writes the same path again, so the folder holds one card however many
    // iterations run. A failed render marks the benchmark as failed, with the renderer's own
    // message.
    for (auto _ : state)
        if (!ShareManager::Render(card, file, &error)) state.SkipWithError(error.c_str());
}
BENCHMARK(ShareCard1080)->Unit(benchmark::kMillisecond);

// The shutter of the photo camera on the shipped home: the world's drawing under the viewfinder
// taken, and the photo drawn and kept as a PNG as wide as the viewfinder (a share picture, as a
// card is).
void PhotoTaken(benchmark::State& state) {
    pilco_bench::ShippedWorld game("pilco-photo-bench", engine::DateTime::FromYMD(2026, 12, 22, 10, 0, 0));
    auto* camera = game.world->FindObjectOfType<CameraPopup>(true);
    if (!camera) {
        state.SkipWithError("no camera page in the shipped world");
        return;
    }
    camera->Open();
    // These frames run before the timing starts, so the first opening of the page is not measured.
    for (int i = 0; i < 30; ++i) game.Step();
    for (auto _ : state) {
        // Opening the page again is inside the timing, so the figure covers Open and Capture
        // together.
        camera->Open();
        camera->Capture();
        if (camera->filePath.empty()) state.SkipWithError("the photo was not kept");
    }
}
BENCHMARK(PhotoTaken)->Unit(benchmark::kMillisecond);

void NotificationsAtPause(benchmark::State& state) {
    Folder();
    engine::files::SetWriteBehind(true);
    engine::World world;
    auto* m = world.CreateObject("NotificationManager")->AddComponent<NotificationManager>();
    NotificationData text;
    text.title.EN = "The carrots are ready!";
    text.body.EN = "Pilco's farm is full. Come and pull them up before the crows do.";
    m->carrotNotifications = {text, text};
    m->dailyNotif = {text};
    m->carrotLate = m->carrotVeryLate = m->carrotNotCollected = text;
    SaveManager::save = std::make_unique<GameManagerTypes::Save>();
    SaveManager::save->_notification = true;
    // One iteration is all three calls, so the 5 ms target applies to their sum.
    for (auto _ : state) {
        m->FarmCountdown();
        m->ForgotCarrots();
        m->DailyNotif();
    }
    // Queued writes are finished before write-behind is switched off. The switch is global and
    // would otherwise carry over into whatever runs next.
    engine::files::FlushWrites();
    engine::files::SetWriteBehind(false);
}
BENCHMARK(NotificationsAtPause);

// The comma operators run each SetTarget in turn during static initialisation, and the closing 0
// gives the constant its value. Limits are in nanoseconds: 20e3 is 20 us and 200e6 is 200 ms. The
// first argument must match the name of the registered function.
const int targets = (pilco_bench::SetTarget("AnalyticsEvent", "analytics event written (behind the frame)", 20e3,
                                            "20 us"),
                     pilco_bench::SetTarget("ShareCard1080", "share card rendered and saved, 1080 x 1080", 200e6,
                                            "200 ms"),
                     pilco_bench::SetTarget("PhotoTaken", "photo taken and kept, as wide as the viewfinder", 200e6, "200 ms"),
                     pilco_bench::SetTarget("NotificationsAtPause", "every notification scheduled at pause", 5e6,
                                            "5 ms"),
                     0);

}  // namespace

PILCO_BENCH_MAIN()
