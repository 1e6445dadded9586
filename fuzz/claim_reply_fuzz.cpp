// The reward-claim service's reply comes from the network: any bytes must be refused or read,
// never crash, and a reply that reads names only rewards the game can pay or is refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "fuzz/fuzz_support.h"
#include "engine/io/json.h"
#include "engine/io/resources.h"
#include "items/pilco_item_data.h"
#include "online/orvan_net_promo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    engine::Resources::SetRoot(PILCO_SOURCE_CONTENT);
    PilcoItemData::Instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    NetReward reward;
    if (!OrvanNetPromo::CheckReply(body, reward)) {
        for (const auto& bundle : reward.bundles) (void)OrvanNetPromo::KnownReward(bundle.reward_type);
        NetReward again;
        if (OrvanNetPromo::CheckReply(engine::ToJson(reward), again)) std::abort();
        if (engine::ToJson(again) != engine::ToJson(reward)) std::abort();
    }
    fuzz::Forget();
    return 0;
}
