// What a save costs a late-game player: the whole SaveGame with its durable writes, the
// in-memory part alone, and a load from each copy.
#include <unistd.h>

#include <filesystem>

#include "bench/bench_main.h"
#include "bench/late_game.h"
#include "core/save_record.h"
#include "engine/core/log.h"
#include "engine/io/binary.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/prefs.h"
#include "engine/platform/memory_cloud_store.h"
#include "engine/time/clock.h"
#include "persistence/save_manager.h"

namespace {

namespace fs = std::filesystem;
using Save = GameManagerTypes::Save;

engine::VirtualClock g_clock(engine::DateTime::FromYMD(2026, 12, 22, 10, 0));

struct Store {
    fs::path dir;
    std::shared_ptr<engine::MemoryCloudStore> cloud = std::make_shared<engine::MemoryCloudStore>();
    Store() {
        dir = fs::temp_directory_path() / ("pilco-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        engine::LogSink::Get().SetEcho(false);
        engine::Clock::SetCurrent(&g_clock);
        engine::files::SetDataFolder(dir);
        engine::PlayerPrefs::Open(dir / "prefs.json");
        cloud->initialised = true;
        SaveManager::SetCloudStore(cloud);
        SaveManager::cloudStatus = SaveManager::CloudStatus::INITIALISED;
        SaveManager::save = std::make_unique<Save>(pilco_bench::LateGame(g_clock.Now()));
        SaveManager::SaveGame(true);
        engine::PlayerPrefs::Save();
    }
    ~Store() { fs::remove_all(dir); }
};

Store& TheStore() {
    static Store store;
    return store;
}

// One timed SaveGame(true) as `SaveGameWhole` and `FirstSaveOfTheDay` measure it: the disk work
// of the writer thread is waited for outside the timing, and the three-hour cloud pacing is kept
// from skipping the cloud write (no stamp, and no cloud copy from a moment ago to take the stamp
// back from).
void TimedSave(benchmark::State& state, bool newDay) {
    state.PauseTiming();
    if (newDay) g_clock.Advance(24 * 3600.0);
    SaveManager::save->lastCloudSaveOA = 0;
    TheStore().cloud->values.clear();
    state.ResumeTiming();
    SaveManager::SaveGame(true);
    state.PauseTiming();
    engine::files::FlushWrites();
    state.ResumeTiming();
}

// Arg 0: durable writes on the calling thread. Arg 1: as the running game saves, through the
// writer thread.
void SaveGameWhole(benchmark::State& state) {
    TheStore();
    engine::files::SetWriteBehind(state.range(0) != 0);
    for (auto _ : state) TimedSave(state, false);
    engine::files::SetWriteBehind(false);
}
BENCHMARK(SaveGameWhole)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first save of each day also keeps that day's backup and lets the oldest go; the frame
// must not wait for either. Each iteration is a new day, saved as the game saves.
void FirstSaveOfTheDay(benchmark::State& state) {
    TheStore();
    engine::files::SetWriteBehind(true);
    for (auto _ : state) TimedSave(state, true);
    engine::files::SetWriteBehind(false);
}
BENCHMARK(FirstSaveOfTheDay)->Unit(benchmark::kMillisecond);

// What SaveGame computes before it writes: the JSON text, the binary form and the comparison
// with the stored copy (which the store remembers, so a steady save compares text only).
void InMemoryPart(benchmark::State& state) {
    TheStore();
    const std::string stored = engine::PlayerPrefs::GetString("save");
    for (auto _ : state) {
        std::string json = engine::ToJson(*SaveManager::save);
        std::string binary = engine::ToBinary(*SaveManager::save);
        benchmark::DoNotOptimize(json == stored);
        benchmark::DoNotOptimize(binary.data());
    }
}
BENCHMARK(InMemoryPart)->Unit(benchmark::kMicrosecond);

// The first comparison after a start, or with a copy another machine wrote: a full parse.
void StoredCopyParse(benchmark::State& state) {
    TheStore();
    const std::string stored = engine::PlayerPrefs::GetString("save");
    for (auto _ : state) {
        Save copy;
        engine::FromJson(stored, copy);
        benchmark::DoNotOptimize(copy.diarySaves);
    }
}
BENCHMARK(StoredCopyParse)->Unit(benchmark::kMicrosecond);

// The same text decoded the way it was before the fast reader: nlohmann's parser and its tree.
void StoredCopyParseNlohmann(benchmark::State& state) {
    TheStore();
    const std::string stored = engine::PlayerPrefs::GetString("save");
    for (auto _ : state) {
        Save copy;
        engine::Json tree = engine::Json::parse(stored, nullptr, false);
        engine::FromJsonValue(tree, copy);
        benchmark::DoNotOptimize(copy.diarySaves);
    }
}
BENCHMARK(StoredCopyParseNlohmann)->Unit(benchmark::kMicrosecond);

// The parse alone, without building the record.
void StoredCopyTreeOnly(benchmark::State& state) {
    TheStore();
    const std::string stored = engine::PlayerPrefs::GetString("save");
    for (auto _ : state) {
        engine::JsonDocument doc;
        benchmark::DoNotOptimize(doc.Parse(stored));
    }
}
BENCHMARK(StoredCopyTreeOnly)->Unit(benchmark::kMicrosecond);
void StoredCopyTreeOnlyNlohmann(benchmark::State& state) {
    TheStore();
    const std::string stored = engine::PlayerPrefs::GetString("save");
    for (auto _ : state) benchmark::DoNotOptimize(engine::Json::parse(stored, nullptr, false));
}
BENCHMARK(StoredCopyTreeOnlyNlohmann)->Unit(benchmark::kMicrosecond);
const int kRatios[] = {
    pilco_bench::SetRatio("stored copy decoded: fast reader / nlohmann", "StoredCopyParse", "StoredCopyParseNlohmann"),
    pilco_bench::SetRatio("  its parse alone: fast reader / nlohmann", "StoredCopyTreeOnly", "StoredCopyTreeOnlyNlohmann"),
};

void LoadFromBinary(benchmark::State& state) {
    TheStore();
    for (auto _ : state) {
        SaveManager::ResetState();
        SaveManager::LoadGame();
        benchmark::DoNotOptimize(SaveManager::save.get());
    }
}
BENCHMARK(LoadFromBinary)->Unit(benchmark::kMicrosecond);

void LoadFromPreferences(benchmark::State& state) {
    TheStore();
    for (auto _ : state) {
        SaveManager::ResetState();
        SaveManager::LoadFromJSON();
        benchmark::DoNotOptimize(SaveManager::save.get());
    }
}
BENCHMARK(LoadFromPreferences)->Unit(benchmark::kMicrosecond);

void LoadFromCloud(benchmark::State& state) {
    TheStore();
    for (auto _ : state) {
        SaveManager::ResetState();
        SaveManager::cloudStatus = SaveManager::CloudStatus::INITIALISED;
        SaveManager::CloudLoad();
        benchmark::DoNotOptimize(SaveManager::save.get());
    }
}
BENCHMARK(LoadFromCloud)->Unit(benchmark::kMicrosecond);

const int targets[] = {
    pilco_bench::SetTarget("SaveGameWhole/0", "SaveGame(true), durable writes on the caller", 4.2e6, "quarter frame"),
    pilco_bench::SetTarget("SaveGameWhole/1", "SaveGame(true), as the game saves (writer thread)", 4.2e6,
                           "quarter frame"),
    pilco_bench::SetTarget("FirstSaveOfTheDay", "first save of a day (backup kept, oldest let go)", 4.2e6,
                           "quarter frame"),
    pilco_bench::SetTarget("StoredCopyParse", "stored copy parsed afresh (first save after start)", 1e6, "1 ms"),
    pilco_bench::SetTarget("StoredCopyParseNlohmann", "  the same through nlohmann (the reader before)", 1e6, "1 ms"),
    pilco_bench::SetTarget("StoredCopyTreeOnly", "  its parse alone, fast reader", 1e6, "1 ms"),
    pilco_bench::SetTarget("StoredCopyTreeOnlyNlohmann", "  its parse alone, nlohmann", 1e6, "1 ms"),
    pilco_bench::SetTarget("InMemoryPart", "SaveGame in memory (JSON, binary, compare)", 1e6, "1 ms"),
    pilco_bench::SetTarget("LoadFromBinary", "LoadGame from the binary copy", 16.7e6, "a frame"),
    pilco_bench::SetTarget("LoadFromPreferences", "LoadGame from the preference copy", 16.7e6, "a frame"),
    pilco_bench::SetTarget("LoadFromCloud", "LoadGame from the cloud copy", 16.7e6, "a frame"),
};

}  // namespace

PILCO_BENCH_MAIN()
namespace {
void JsonText(benchmark::State& state) {
    TheStore();
    for (auto _ : state) benchmark::DoNotOptimize(engine::ToJson(*SaveManager::save));
}
BENCHMARK(JsonText)->Unit(benchmark::kMicrosecond);
void BinaryForm(benchmark::State& state) {
    TheStore();
    for (auto _ : state) benchmark::DoNotOptimize(engine::ToBinary(*SaveManager::save));
}
BENCHMARK(BinaryForm)->Unit(benchmark::kMicrosecond);
void PrefsFlush(benchmark::State& state) {
    TheStore();
    engine::files::SetDurableWrites(false);
    for (auto _ : state) { engine::PlayerPrefs::SetInt("x", 1); engine::PlayerPrefs::Save(); }
    engine::files::SetDurableWrites(true);
}
BENCHMARK(PrefsFlush)->Unit(benchmark::kMicrosecond);
const int kParts[] = {
    pilco_bench::SetTarget("JsonText", "  of which the JSON text", 1e6, "1 ms"),
    pilco_bench::SetTarget("BinaryForm", "  of which the binary form", 1e6, "1 ms"),
    pilco_bench::SetTarget("PrefsFlush", "  preferences file written (no fsync)", 4.2e6, "quarter frame"),
};
}
