#pragma once
#include <vector>

#include "scenes/sleep_time_modifier.h"

// Combines other modifiers. Members are checked lazily, in order, so a group or toggle among
// them only acts when the walk reaches it.
class ModifierLogicGate : public SleepTimeModifier {
public:
    enum class GateType { OR = 0, XOR = 1, NAND = 2 };

    GateType gateType = GateType::OR;
    std::vector<engine::Ref<SleepTimeModifier>> modifiers;

    static void Describe(engine::TypeBuilder<ModifierLogicGate>& t);
    bool Check(CubicleSleepTime& sleepTime) override;
    std::string MissingReference() const override;

private:
    bool MemberCheck(SleepTimeModifier* m, CubicleSleepTime& sleepTime);
    int depth_ = 0;
};
