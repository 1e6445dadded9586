/*
 * Keeps one Material per name in a static map, made at the first request and shared afterwards.
 */
#include "engine/render/material.h"

namespace engine {

std::shared_ptr<Material> Material::Shared(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Material>> materials;
    auto& m = materials[name];
    if (!m) {
        m = std::make_shared<Material>();
        m->name = name;
    }
    return m;
}

}  // namespace engine
