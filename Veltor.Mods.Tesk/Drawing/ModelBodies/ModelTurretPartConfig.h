#pragma once

// A voxel model part that turns with a rotating mount of the entity: the
// model of Sequence of the body's image, at the mount's place in the world
// and in its orientation. Hidden while the component is disabled.
//
//     ModelTurretPart:
//         Sequence: turret
//         Turret: primary

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPreviewPartSource.h"

#include <string>
#include <string_view>

namespace Veltor::Tesk {

class ModelTurretPartConfig final : public ConditionalComponentConfig, public ModelPreviewPartSource {
public:
    static constexpr std::string_view DefaultSequence = "turret";
    // Also the barrels' default weapon group.
    static constexpr std::string_view DefaultTurret = "primary";

    std::string Sequence{DefaultSequence};
    std::string Turret{DefaultTurret};
    bool ShowShadow = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // Nothing when the configuration is disabled with no flags set or the
    // kind has no such mount.
    std::vector<ModelPart> RenderPreviewParts(const Common::EntityPreviewValues& values, const std::string& image,
                                              TurnAngle facing, int32_t facingCount,
                                              const std::optional<PaletteReference>& palette) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
