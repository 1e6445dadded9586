#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace engine {

// Named drawing layers, back to front. A renderer's order sorts within its layer; objects
// further from the camera (larger z) go first within one order.
struct SortingLayer {
    int index = 2;  // "Default"

    static const std::vector<std::string>& Names();
    static int IndexOf(std::string_view name);  // -1 when unknown
    // Scene form: the layer's name, or its index.
    void ReadJson(const nlohmann::json& j);
};

// A shared tint by name ("night", "cave"); the empty name is no tint.
struct MaterialRef {
    std::shared_ptr<Material> material;
    void ReadJson(const nlohmann::json& j);
    Color color() const { return material ? material->color : Color::White(); }
};

class SpriteRenderer : public Component {
public:
    Sprite sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SortingLayer sortingLayer;
    int sortingOrder = 0;
    MaterialRef sharedMaterial;
    // Draw at this size in world units instead of the picture's own (zero: the picture's).
    Vector2 size;

    static void Describe(TypeBuilder<SpriteRenderer>& t);

    void SetMaterial(std::shared_ptr<Material> m) { sharedMaterial.material = std::move(m); }
    Vector2 drawSize() const;
    // The world box the sprite covers, rotation included.
    Bounds2D bounds() const;
    // Colour after the material's tint.
    Color finalColor() const;

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled renderer on an active object, of every world (drawing filters by world).
    static const std::vector<SpriteRenderer*>& All();

private:
    std::size_t slot_ = 0;
};

// A few straight segments (a scarf, a fishing line), drawn in world space.
class LineRenderer : public Component {
public:
    std::vector<Vector3> positions;
    float width = 0.05f;
    Color color = Color::Black();
    SortingLayer sortingLayer;
    int sortingOrder = 0;
    MaterialRef sharedMaterial;

    static void Describe(TypeBuilder<LineRenderer>& t);
    void SetMaterial(std::shared_ptr<Material> m) { sharedMaterial.material = std::move(m); }
    void SetPosition(std::size_t i, Vector3 p) {
        if (i >= positions.size()) positions.resize(i + 1);
        positions[i] = p;
    }
    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<LineRenderer*>& All();
};

}  // namespace engine
