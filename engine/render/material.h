#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/color.h"

namespace engine {

// A shared tint. Sprites that name the same material are tinted together, which is how the
// whole world turns to night with one colour change.
struct Material {
    std::string name;
    Color color = Color::White();

    // Materials are shared by name for the life of the process.
    static std::shared_ptr<Material> Shared(const std::string& name);
};

}  // namespace engine
