#pragma once

// A part of the entity that turns on its own (a turret, a head), named so
// that attacks and emitters can find it, with its pivot at PivotOffset on
// the body. It turns at most TurnRate per tick, the short way, towards what
// its linked turret attack aims at, and swings back to RestFacing after
// IdleTicksBeforeRest idle ticks (never when negative).
//
//     RotatingMount@turret:
//         MountName: turret
//         TurnRate: 24
//         PivotOffset: 0,0,256

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Mods.Common/Interfaces/Tools/EditorOptionProvider.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/UniquelyNamedConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Data/EditorSliderOption.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class EntityDescriptor;
class TypeIndexedSet;
} // namespace Veltor

namespace Veltor::Common {

class ConfigFacingInit;

class RotatingMountConfig : public TwoConditionComponentConfig,
                            public UniquelyNamedConfig,
                            public EditorOptionProvider {
public:
    // What turret attacks and weapon mounts name unless told otherwise.
    static constexpr std::string_view DefaultMountName = WeaponMountConfig::PrimaryGroup;
    static constexpr std::string_view SliderLabel = "Turret facing";

    using FacingFunction = std::function<TurnAngle()>;
    using RotationFunction = std::function<IntRotation()>;
    using OffsetFunction = std::function<Int3Offset()>;

    std::string MountName{DefaultMountName};
    TurnAngle TurnRate{512};
    TurnAngle RestFacing{};
    int32_t IdleTicksBeforeRest = 40;
    Int3Offset PivotOffset{};
    int32_t EditorSliderOrder = 4;

    // One facing value holding RestFacing for this mount.
    Generator<std::shared_ptr<ConfigFacingInit>> DefaultFacingValues() const;
    // One slider over the edited entity's facing value for this mount.
    Generator<EditorSliderOption> EditorOptions() const;
    // The entity panel's rows: the options above.
    std::vector<EditorOption> EditorOptionsFor(const EntityDescriptor& type,
                                               WorldRenderer& renderContext) const override;
    EditorSliderOption FacingSlider() const;

    // The mount's local facing from creation values: its facing value, else
    // its facing provider, else RestFacing.
    FacingFunction LocalFacingProvider(const TypeIndexedSet& values) const;
    // The same added to the entity's own facing when the values give one.
    FacingFunction WorldFacingProvider(const TypeIndexedSet& values) const;
    static FacingFunction WorldFacingFrom(const TypeIndexedSet& values, const RotatingMountConfig& config,
                                          TurnAngle fallback);
    // For previews of the descriptor, which must have a model frame
    // (InvalidOperationError naming it otherwise): the pivot in the world
    // for the orientation given, and the mount's orientation on the body
    // given, reduced to `facings` yaw-only facings when that is not 0.
    OffsetFunction PreviewOffsetProvider(const TypeIndexedSet& values, const EntityDescriptor& descriptor,
                                         RotationFunction orientation) const;
    RotationFunction PreviewOrientationProvider(const TypeIndexedSet& values, const EntityDescriptor& descriptor,
                                                RotationFunction body, int32_t facings) const;

    // ContentError naming the descriptor and the mount when two turret
    // attacks of the descriptor aim through it; then the conditions'
    // defaults.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // Turret attacks and weapon mounts find the mount by this name.
    const std::string& UniqueName() const override { return MountName; }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
