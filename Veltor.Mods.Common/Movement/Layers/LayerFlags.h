#pragma once

// Flags held while the entity is on one movement layer (the layer byte of
// its cell; 0 is the ground). LayerOneFlag is the plain one for layer 1.
// SubsurfaceLayerFlag, for layer 2, follows the entity's depth instead: the
// flag comes once it is on layer 2 below its depth threshold, and goes
// (with a transition effect and sound) once it is above the threshold off
// layer 2; entering layer 2 plays the transition alone. The disabled state
// is not consulted.

#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverListeners.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class LayerFlagBase : public ConditionalComponent,
                      public GroundLayerListener,
                      public AddedToWorldListener,
                      public RemovedFromWorldListener {
public:
    uint8_t Layer() const noexcept { return layer_; }
    int32_t Token() const noexcept { return token_; }

    void LayerChanged(SimEntity& entity, PackedCell fromCell, PackedCell toCell) override {
        OnCellChanged(entity, fromCell, toCell);
    }
    // Takes the flag on entering the layer, gives it back on leaving it.
    virtual void OnCellChanged(SimEntity& entity, PackedCell oldCell, PackedCell newCell);
    void AddedToWorld(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    LayerFlagBase(const ConditionalComponentConfig& config, const std::string& flagName, uint8_t layer)
        : ConditionalComponent(&config), flagName_(flagName), layer_(layer) {}

    void Obtain(SimEntity& entity);
    void GiveBack(SimEntity& entity) { GiveBackFlag(entity, token_); }
    bool Holds() const noexcept { return token_ != NoFlagToken; }

private:
    const std::string& flagName_;
    uint8_t layer_;
    int32_t token_ = NoFlagToken;
};

class LayerOneFlagConfig final : public ConditionalComponentConfig {
public:
    std::string FlagName;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class LayerOneFlag final : public LayerFlagBase {
public:
    explicit LayerOneFlag(const LayerOneFlagConfig& config) : LayerFlagBase(config, config.FlagName, 1) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// The movement settings of an entity that can go below the surface: how far
// below the terrain it counts as submerged. Its mover's configuration
// implements it.
class SubsurfaceDepthSource {
public:
    virtual ~SubsurfaceDepthSource() = default;
    virtual int32_t SubsurfaceDepth() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SubsurfaceDepthSource>("SubsurfaceDepthSource");
        return info;
    }
};

class SubsurfaceLayerFlagConfig final : public ConditionalComponentConfig {
public:
    std::string FlagName;
    std::string TransitionImage;
    // Empty: no effect.
    std::string TransitionSequence;
    std::string TransitionPalette = "effect";
    // Empty: no sound.
    std::string TransitionSound;

    // ContentError naming the descriptor unless the movement class of its
    // mover (among the classes of the world's definition) or one of its own
    // configurations carries a subsurface depth.
    void CheckRules(const EntityDescriptor* descriptor, std::string_view name,
                    const EntityDescriptor* world = nullptr) const;
    // The check, then the default condition.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class SubsurfaceLayerFlag final : public LayerFlagBase, public GroundPositionListener {
public:
    // The depth comes from the entity's configurations when it is created.
    explicit SubsurfaceLayerFlag(const SubsurfaceLayerFlagConfig& config)
        : LayerFlagBase(config, config.FlagName, 2), config_(config) {}

    // Plays the transition on entering layer 2; the flag follows the depth.
    void OnCellChanged(SimEntity& entity, PackedCell oldCell, PackedCell newCell) override;
    void PositionChanged(SimEntity& entity, PackedCell, PackedCell toCell) override {
        OnHeightChanged(entity, 0, toCell);
    }
    void OnHeightChanged(SimEntity& entity, int32_t argument, PackedCell cell);
    // The effect at the cell's centre at the end of the frame, and the sound.
    void PlayTransition(SimEntity& entity, PackedCell cell);

    int32_t DepthThreshold() const noexcept { return depthThreshold_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // InvalidCastError when no configuration of the entity carries a depth.
    void OnCreated(SimEntity& entity) override;

private:
    const SubsurfaceLayerFlagConfig& config_;
    int32_t depthThreshold_ = 0;
};

} // namespace Veltor::Common
