#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

// Marks an object that a sleep time switches but that has nothing to draw, and says why: a
// sound, a rule holder, an effect drawn by something else. `pilco content check` fails for a
// switched object with no picture under it unless it carries this marker with a reason, so a
// visitor or a decoration can never go invisible by accident. It changes nothing in the game.
class InvisibleOnPurpose : public engine::Component {
public:
    std::string reason;

    static void Describe(engine::TypeBuilder<InvisibleOnPurpose>& t) { t.Field("reason", &InvisibleOnPurpose::reason); }
};
