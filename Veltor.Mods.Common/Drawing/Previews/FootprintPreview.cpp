/*
 * Turns the placement view's per-cell flags into marker draw items and adds the kind's own preview
 * at the centre of its footprint. The constructor resolves what stays fixed, namely the centre
 * offset and the two marker sprites with their alphas, so a missing marker sequence fails there
 * and not while drawing. Rendering is done by coroutines that look up the map and the palette when
 * they run. Derived previews can reuse the cell markers and CentreAt to arrange layers of their
 * own.
 */
#include "Veltor.Mods.Common/Drawing/Previews/FootprintPreview.h"

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/FootprintPreviewConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

std::shared_ptr<SpriteSequenceBase> MarkerSequence(const SequenceCache& sequences, const std::string& image,
                                                   const std::string& sequence) {
    if (!sequences.HasSequence(image, sequence))
        throw InvalidOperationError(fmt::format("The image {} has no marker sequence {}.", image, sequence));
    return sequences.GetSequence(image, sequence);
}

} // namespace

FootprintPreview::FootprintPreview(const EntityPreviewValues& values, const FootprintPreviewConfig& config)
    : values_(&values), config_(&config) {
    const SimulationWorld& world = values.World();
    if (const FootprintComponentConfig* footprint = values.Descriptor().GetConfigOrDefault<FootprintComponentConfig>())
        centreOffset_ = FootprintCentreOffset(*footprint, world);
    const Int2Pair screen = values.Renderer().ScreenPixelVector(centreOffset_);
    // A screen vector of (12, -8) is stored as (-12, 8).
    screenOffset_ = Int2Pair(-screen.X, -screen.Y);

    const SequenceCache* sequences = ShownSequences(world);
    if (sequences == nullptr) throw InvalidOperationError("A footprint preview needs the world's sprite sequences.");
    // The tile set's own marker is tried first: for a tile set "snow" the name is "valid-snow".
    // Only this name may be absent without an error, as the configured fallback goes through
    // MarkerSequence, which throws.
    std::string first = std::string(FootprintPreviewConfig::TileSetMarkerPrefix) + world.Map()->TileSetId;
    if (!sequences->HasSequence(config.MarkerImage, first)) first = config.FirstMarkerSequence;
    std::shared_ptr<SpriteSequenceBase> firstSequence = MarkerSequence(*sequences, config.MarkerImage, first);
    std::shared_ptr<SpriteSequenceBase> secondSequence =
        MarkerSequence(*sequences, config.MarkerImage, config.SecondMarkerSequence);
    // Only frame 0 at facing zero is taken, so the markers stay still and the base Tick has
    // nothing to advance.
    firstSprite_ = firstSequence->GetSprite(0, TurnAngle::Zero);
    firstAlpha_ = firstSequence->AlphaForFrame(0);
    secondSprite_ = secondSequence->GetSprite(0, TurnAngle::Zero);
    secondAlpha_ = secondSequence->AlphaForFrame(0);
}

Int3Position FootprintPreview::CentreAt(PackedCell topLeft) const {
    return values_->World().Map()->CellCentre(topLeft) + centreOffset_;
}

// The coroutine holds flags by reference, so the caller must keep the map alive until the
// iteration ends.
Generator<SpriteDrawItem> FootprintPreview::RenderFootprintCells(PackedCell topLeft, const CellFlags& flags,
                                                                 int32_t mask) const {
    const GridMap& map = *values_->World().Map();
    const int32_t topZ = map.CellCentre(topLeft).Z;
    std::optional<PaletteReference> palette;
    // A null result leaves the optional empty, and the items are then made without a palette.
    if (std::shared_ptr<PaletteReference> found = values_->PaletteByName(config_->PreviewPalette)) palette = *found;
    const float cellAlphaA = config_->CellAlphas.size() > 0 ? config_->CellAlphas[0] : 1.0f;
    const float cellAlphaB = config_->CellAlphas.size() > 1 ? config_->CellAlphas[1] : 1.0f;
    for (const auto& [cell, bits] : flags) {
        // One shared bit is enough: with mask 5, flags 2 are skipped while flags 6 pass through
        // bit 4. Flags 0 never pass.
        if ((bits & mask) == 0) continue;
        const bool second = (bits & SecondMarkerFlag) != 0;
        // Marker and cell alpha are chosen by separate bits. Flags 6 with CellAlphas 1, 0.5 and a
        // second sequence alpha of 0.8 give 0.8 * 0.5 = 0.4.
        const float alpha =
            (second ? secondAlpha_ : firstAlpha_) * ((bits & SecondAlphaFlag) != 0 ? cellAlphaB : cellAlphaA);
        const Int3Position centre = map.CellCentre(cell);
        const auto& sprite = second ? secondSprite_ : firstSprite_;
        // The offset carries the height difference to the top-left cell, so that uneven ground
        // does not scatter the markers: a top-left height of 1024 and a cell height of 512 give
        // 512.
        co_yield SpriteDrawItem(sprite, centre, Int3Offset(0, 0, topZ - centre.Z), MarkerDepthOffset, palette, 1.0f,
                                alpha, Float3Vector::One, 0, false);
    }
}

Generator<SpriteDrawItem> FootprintPreview::RenderPreviews(PackedCell topLeft) const {
    for (const SpriteDrawItem& item : RenderPreview(*values_, CentreAt(topLeft))) co_yield item;
}

Generator<SpriteDrawItem> FootprintPreview::Render(PackedCell topLeft, const CellFlags& flags) const {
    for (const SpriteDrawItem& item : RenderFootprintCells(topLeft, flags, AllCells)) co_yield item;
    for (const SpriteDrawItem& item : RenderPreviews(topLeft)) co_yield item;
}

} // namespace Veltor::Common
