// Text lookup is on every frame's path, and a player's sheet is parsed while the game runs.
// Targets: a StringT lookup under 100 ns in a built-in language and in CUSTOM with a 5,000-row
// translation; a 5,000-row sheet parsed in under 20 ms. Each figure is printed with its ratio to
// the target (below 1 is inside it).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "localisation/custom_translation.h"

namespace {

constexpr int Rows = 5000;

// A sheet shaped like a real one: ten categories of uneven size, quoted cells, some texts with
// commas, doubled quotes and line feeds.
std::string MakeSheet() {
    std::string sheet = "\"Category\",\"ID\",\"Lolcat\"\n";
    for (int i = 0; i < Rows; ++i) {
        // Integer division gives each category 500 rows: row 499 yields 4990 / 5000 = 0 and row
        // 500 yields 1.
        const int category = i * 10 / Rows;
        std::string text = "Teh carrot farm iz reddy, plz collect " + std::to_string(i);
        if (i % 7 == 0) text += ", kthx";
        // The line feed sits inside the quoted cell, so the sheet has more lines than rows. Row 77
        // gets this and the comma suffix above.
        if (i % 11 == 0) text += "\nsecond line";
        if (i % 13 == 0) text += " \"\"quoted\"\"";
        sheet.append("\"").append(std::to_string(category)).append("\",\"TEXT_").append(std::to_string(i));
        sheet.append("\",\"").append(text).append("\"\n");
    }
    return sheet;
}

// Each text gets the category and the position within it that its row has in MakeSheet, so the
// category formula must stay the same in both. Text 1203, for example, is baked as index 203 of
// category 2.
std::vector<StringT> MakeTexts() {
    std::vector<StringT> texts;
    std::array<int, CustomTranslation::CategoryCapacity> index{};
    for (int i = 0; i < Rows; ++i) {
        const int category = i * 10 / Rows;
        StringT s("TEXT_" + std::to_string(i), "The carrot farm is ready " + std::to_string(i), "", "",
                  "", "", "", "", "", "", "", "", "", "");
        s.FR = "Le potager de carottes est prêt " + std::to_string(i);
        StringT::BakeInternalID(s, index[category]++, category);
        texts.push_back(std::move(s));
    }
    return texts;
}

struct Fixture {
    Fixture() {
        // mkdtemp writes the folder's final name over the X's, so this has to be a writable array
        // rather than a pointer to a literal.
        char tmpl[] = "/tmp/pilco-bench-XXXXXX";
        engine::files::SetDataFolder(::mkdtemp(tmpl));
        engine::LogSink::Get().SetEcho(false);
        sheet = MakeSheet();
        translation = CustomTranslation::ParseSheet(sheet);
        texts = MakeTexts();
    }
    std::string sheet;
    std::shared_ptr<CustomTranslation> translation;
    std::vector<StringT> texts;
};

// Built on the first call, which each benchmark makes before its timed loop, so the setup stays
// out of the figures.
Fixture& Data() {
    static Fixture f;
    return f;
}

void BM_LookupBuiltIn(benchmark::State& state) {
    auto& d = Data();
    StringT::language = StringT::Language::FR;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.texts[i].Get().data());
        // The stride of 7919 shares no factor with 5000, so the walk visits all the texts before
        // repeating, in scattered order: 0, 2919, 838 and so on.
        i = (i + 7919) % d.texts.size();
    }
}
BENCHMARK(BM_LookupBuiltIn);

void BM_LookupCustom(benchmark::State& state) {
    auto& d = Data();
    StringT::CustomTranslation = d.translation;
    StringT::language = StringT::Language::CUSTOM;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.texts[i].Get().data());
        i = (i + 7919) % d.texts.size();
    }
    // Tested once after the loop, so the check adds nothing to the timed lookups, yet a run with a
    // missed row is still reported as an error.
    if (d.translation->notUpdated) state.SkipWithError("a lookup missed its row");
    StringT::language = StringT::Language::EN;
}
BENCHMARK(BM_LookupCustom);

void BM_ParseSheet(benchmark::State& state) {
    auto& d = Data();
    for (auto _ : state) {
        // The local pointer is dropped at the end of each pass, inside the timed region, so any
        // freeing that causes counts towards the figure.
        auto t = CustomTranslation::ParseSheet(d.sheet);
        if (!t || t->texts.size() != Rows) state.SkipWithError("sheet not parsed");
        benchmark::DoNotOptimize(t.get());
    }
}
BENCHMARK(BM_ParseSheet)->Unit(benchmark::kMillisecond);

// Collects each figure as well as printing the usual table.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The adjusted time is per iteration in the benchmark's own unit; dividing by the unit's
        // multiplier turns it into seconds, so 12 ms is stored as 12 / 1000 = 0.012. A repeated
        // name keeps its last figure.
        for (const auto& r : runs)
            if (r.iterations > 0) seconds[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    struct Target { const char* name; const char* what; double target; double scale; const char* unit; };
    // Names must match the registered benchmarks exactly, since they are the lookup keys. Targets
    // are in seconds, and scale only converts them for printing.
    const Target targets[] = {
        {"BM_LookupBuiltIn", "StringT lookup, built-in language", 100e-9, 1e9, "ns"},
        {"BM_LookupCustom", "StringT lookup, CUSTOM with 5,000 rows", 100e-9, 1e9, "ns"},
        {"BM_ParseSheet", "Parse of a 5,000-row sheet", 20e-3, 1e3, "ms"},
    };
    std::printf("\n%-42s %12s %10s %8s\n", "figure", "measured", "target", "ratio");
    for (const auto& t : targets) {
        auto it = reporter.seconds.find(t.name);
        // A benchmark left out by a command-line filter has no figure, so its row is omitted.
        if (it == reporter.seconds.end()) continue;
        std::printf("%-42s %9.3f %s %7.0f %s %8.3f\n", t.what, it->second * t.scale, t.unit, t.target * t.scale,
                    t.unit, it->second / t.target);
    }
    std::error_code ec;
    std::filesystem::remove_all(engine::files::DataFolder(), ec);
    return 0;
}
