#pragma once

// What the voxel model renderer hands over for one placement, once its
// matrices are worked out and its sprites reserved: the draws of every
// section, the light and colours, the palettes, and the two sprites to draw
// into. A job runner turns it into pixels when the renderer flushes.

#include "Veltor.Game/Graphics/PaletteReference.h"
#include "Veltor.Game/Graphics/SpriteFrame.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Mods.Tesk/Rules/ModelMatrix.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Tesk {

class VoxelModel;

struct ModelSectionDraw {
    std::shared_ptr<const VoxelModel> Model;
    int32_t Section = 0;
    // Voxel frame to the colour sprite's pixels (its top left corner at 0).
    ModelMatrix Transform{};
    // Voxel frame to the shadow sprite's pixels, flattened along the light.
    ModelMatrix ShadowTransform{};
    // The light direction in the section's own frame.
    ModelVector LightVector{};
    bool CastsShadow = false;
};

struct ModelRenderJob {
    std::vector<ModelSectionDraw> Draws;
    Float3Vector AmbientColour;
    Float3Vector DiffuseColour;
    std::optional<PaletteReference> Palette;
    std::optional<PaletteReference> NormalsPalette;
    std::optional<PaletteReference> ShadowPalette;
    std::optional<SpriteFrame> ColourSprite;
    std::optional<SpriteFrame> ShadowSprite;
};

class ModelRenderJobRunner {
public:
    virtual ~ModelRenderJobRunner() = default;
    virtual void Run(const ModelRenderJob& job) = 0;
};

} // namespace Veltor::Tesk
