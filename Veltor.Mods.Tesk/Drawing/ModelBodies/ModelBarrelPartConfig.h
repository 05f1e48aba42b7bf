#pragma once

// A voxel model part on a weapon mount's rotating mount: the model of
// Sequence of the body's image, LocalOffset ahead of the mount's pivot (less
// the weapon's recoil along the mount's facing), turned by LocalOrientation
// and then the mount. Hidden while the component is disabled.
//
//     ModelBarrelPart:
//         Sequence: barrel
//         Armament: primary
//         LocalOffset: 128, 0, 0

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPreviewPartSource.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelTurretPartConfig.h"

#include <string>
#include <string_view>

namespace Veltor::Tesk {

class ModelBarrelPartConfig final : public ConditionalComponentConfig, public ModelPreviewPartSource {
public:
    static constexpr std::string_view DefaultSequence = "barrel";

    std::string Sequence{DefaultSequence};
    // The weapon mount's group; its turret is the mount the barrel turns with.
    std::string Armament{ModelTurretPartConfig::DefaultTurret};
    Int3Offset LocalOffset{};
    IntRotation LocalOrientation = IntRotation::Zero;
    bool ShowShadow = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // Without recoil; nothing when the configuration is disabled with no
    // flags set or the kind has no such weapon mount or rotating mount.
    std::vector<ModelPart> RenderPreviewParts(const Common::EntityPreviewValues& values, const std::string& image,
                                              TurnAngle facing, int32_t facingCount,
                                              const std::optional<PaletteReference>& palette) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
