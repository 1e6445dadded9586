#pragma once

namespace engine {
class Object;
}

// The world's props as the scenes use them. The world props (core/world_props.cpp) provide it.
class WorldProps {
public:
    virtual ~WorldProps() = default;
    // A use-item spot of a scene shows exactly when its item is owned.
    virtual void RecheckUseItem(engine::Object& spot) = 0;
};

// The use-item spots of core/world_props.h as the world props service.
class WorldPropsOperations final : public WorldProps {
public:
    void RecheckUseItem(engine::Object& spot) override;
};
