#pragma once

// The hit points of an entity kind. Its component (Health) is never
// disabled. A descriptor with a HealthConfig must also have a hit shape
// (HitShapeConfig); the rules refuse to load otherwise.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Mods.Common/Interfaces/Tools/EditorOptionProvider.h"
#include "Veltor.Mods.Common/Data/EditorSliderOption.h"
#include "Veltor.Mods.Common/Health/HitPointsConfig.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Veltor::Common {

namespace Detail {
// Lets the rules field keep its name HitPoints beside the interface's getter
// of the same name.
class HitPointsFromValue : public HitPointsConfig {
public:
    int32_t HitPoints() const final { return HitPointsValue(); }
    virtual int32_t HitPointsValue() const noexcept = 0;
};
} // namespace Detail

class HealthConfig : public ComponentConfig,
                     public Detail::HitPointsFromValue,
                     public RuleSetLoadedHook,
                     public EditorOptionProvider {
public:
    static constexpr std::string_view MissingHitShapeMessage =
        "An entity with hit points needs at least one hit shape.";
    static constexpr std::string_view SliderLabel = "Health";

    // Maximum hit points; values below 1 count as 1.
    int32_t HitPoints = 0;
    // The attacker's damage-dealt listeners are told of damage and revivals.
    bool NotifyAttacker = true;
    // Where the health slider stands among the map editor's entity options.
    int32_t EditorOrder = 2;

    int32_t HitPointsValue() const noexcept override { return HitPoints; }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    // The editor's one option: a slider of the entity's HealthInit from 0 to
    // 100 % in 5 ticks, reading 100 when the entity has none.
    std::vector<EditorSliderOption> EditorOptions() const;
    // The entity panel's rows: the options above.
    std::vector<EditorOption> EditorOptionsFor(const EntityDescriptor& type,
                                               WorldRenderer& renderContext) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
