#pragma once

// The body of a voxel model entity: one camera, one light, one scale and
// three palettes for every part the entity's voxel components register.
// Without a palette the owner's player palette (prefix + owner's internal
// name) colours the model. Also gives the map editor's preview of the kind.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Mods.Common/Interfaces/Tools/PlacedPreviewSource.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Tesk {

class VoxelBodyConfig final : public ComponentConfig, public Common::PlacedPreviewSource {
public:
    // None: the entity's descriptor name.
    std::optional<std::string> Image;
    // None: the owner's player palette.
    std::optional<std::string> Palette;
    std::string PlayerPalettePrefix = "player";
    std::string NormalsPalette = "normals";
    std::string ShadowPalette = "alpharamp";
    Float3Vector LightAmbientColour{0.6f, 0.6f, 0.6f};
    Float3Vector LightDiffuseColour{0.4f, 0.4f, 0.4f};
    float Scale = 12.0f;
    TurnAngle LightPitch = TurnAngle::FromDegrees(50);
    TurnAngle LightYaw = TurnAngle::FromDegrees(240);

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // One model preview of the parts the kind's voxel part configurations
    // give. NullReferenceError when the world has no model renderer or the
    // kind no model frame.
    std::vector<std::shared_ptr<Common::PlacedPreviewItem>>
    CreatePlacedPreview(const Common::EntityPreviewValues& values) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
