// What moving a late game by code costs: making the transfer code and reading it back, for the
// save bench's late-game record as it is (its slots name no catalogue item) and with its 240
// slots holding real catalogue items, as a player's would. The code's length is printed too:
// the shorter, the easier to paste.
#include <cstdio>

#include "bench/bench_main.h"
#include "bench/late_game.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "items/pilco_item_data.h"
#include "persistence/simple_save.h"

namespace {

const engine::DateTime kNow = engine::DateTime::FromYMD(2026, 12, 22, 10, 0);

GameManagerTypes::Save Record(bool catalogueItems) {
    static const bool ready = [] {
        engine::LogSink::Get().SetEcho(false);
        engine::Resources::SetRoot(PILCO_SOURCE_CONTENT);
        return PilcoItemData::Instance()->Count() > 0;
    }();
    (void)ready;
    auto s = pilco_bench::LateGame(kNow);
    if (catalogueItems) {
        const int count = PilcoItemData::Instance()->Count();
        for (std::size_t i = 0; i < s.inventoryItems->size(); ++i)
            (*s.inventoryItems)[i].name = PilcoItemData::Instance()->At(1 + static_cast<int>(i) % (count - 1))->name.EN;
    }
    return s;
}

SimpleSave::Limits Limits() {
    SimpleSave::Limits l;
    l.itemCount = PilcoItemData::Instance()->Count();
    return l;
}

void EncodeTransferCode(benchmark::State& state) {
    const auto s = Record(state.range(0) != 0);
    std::size_t length = 0;
    for (auto _ : state) {
        auto code = SimpleSave(s, kNow).Encrypt();
        length = code->size();
        benchmark::DoNotOptimize(code);
    }
    state.counters["code_chars"] = static_cast<double>(length);
}
BENCHMARK(EncodeTransferCode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void DecodeTransferCode(benchmark::State& state) {
    const auto s = Record(state.range(0) != 0);
    const std::string code = *SimpleSave(s, kNow).Encrypt();
    const auto limits = Limits();
    for (auto _ : state) {
        auto decoded = SimpleSave::Decrypt(code, limits, kNow);
        if (!decoded.ok()) state.SkipWithError("the late game's code does not read");
        auto game = decoded.code->GetSave(kNow, nullptr);
        benchmark::DoNotOptimize(game);
    }
    state.counters["code_chars"] = static_cast<double>(code.size());
}
BENCHMARK(DecodeTransferCode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

const int targets[] = {
    pilco_bench::SetTarget("EncodeTransferCode/0", "transfer code made (late game, as recorded)", 1e6, "1 ms"),
    pilco_bench::SetTarget("EncodeTransferCode/1", "transfer code made (late game, catalogue items)", 1e6, "1 ms"),
    pilco_bench::SetTarget("DecodeTransferCode/0", "transfer code read into a game (as recorded)", 1e6, "1 ms"),
    pilco_bench::SetTarget("DecodeTransferCode/1", "transfer code read into a game (catalogue items)", 1e6, "1 ms"),
};

}  // namespace

PILCO_BENCH_MAIN()
