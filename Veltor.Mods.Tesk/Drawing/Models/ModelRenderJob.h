#pragma once

// One queued draw of a voxel placement: the snapshot of its parts and the
// matrices the model renderer worked out when it was queued. Run asks each
// part's offset, rotation and frame once (never its disabled test: the
// parts that were hidden are not in the snapshot) and draws every section
// into the colour sprite and, for parts that cast a shadow, into the shadow
// sprite, through the renderer's DrawWithShader.
//
// Draws land in the pixels of the target sheet with y counted up from the
// sheet's bottom edge; the placements flip the pixel plane's downward y
// into it.

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelMatrix.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelPart.h"

#include <memory>
#include <optional>

namespace Veltor {
class Sheet;
class WorldDrawView;
} // namespace Veltor

namespace Veltor::Tesk {

class ModelRenderer;

class ModelRenderJob {
public:
    ModelPartList Parts;
    ModelMatrix InverseCameraMatrix = MatrixIdentity();
    // Turns a part's world offset into a vector of the pixel plane.
    const WorldDrawView* WorldRenderer = nullptr;
    ModelMatrix ScaleMatrix = MatrixIdentity();
    ModelMatrix CameraMatrix = MatrixIdentity();
    ModelMatrix ColourPlacement = MatrixIdentity();
    ModelMatrix ShadowMatrix = MatrixIdentity();
    ModelMatrix ShadowPlacement = MatrixIdentity();
    ModelMatrix InverseShadowMatrix = MatrixIdentity();
    ModelRenderer* Renderer = nullptr;
    Float3Vector LightAmbientColour;
    Float3Vector LightDiffuseColour;
    std::optional<PaletteReference> Palette;
    std::optional<PaletteReference> NormalsPalette;
    std::optional<PaletteReference> ShadowPalette;
    // The sheet both sprites are on, bound while the job runs.
    std::shared_ptr<Sheet> TargetSheet;
    std::optional<SpriteFrame> ColourSprite;
    std::optional<SpriteFrame> ShadowSprite;

    // InvalidDataError naming the section when a section transform has no
    // inverse: the run stops there, and what it drew stays drawn.
    // NullReferenceError without a renderer or a view.
    void Run() const;

    // The row a palette has in the palette texture; the first row without one.
    static float PaletteRow(const std::optional<PaletteReference>& palette) noexcept;
};

} // namespace Veltor::Tesk
