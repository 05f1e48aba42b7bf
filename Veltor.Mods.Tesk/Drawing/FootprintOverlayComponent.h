#pragma once

// The live footprint overlay: one animation under each cell of the bottom
// rows of the entity's footprint, added to its sprite body. Each shows its
// own frame of the configured sequence, or of the sequence's variant for
// the cell's terrain type where the image has one, with the same offsets
// and depths as the placement preview. Previews of the entity are made
// without the overlay, which the entity draws already.

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewInitModifier.h"
#include "Veltor.Mods.Tesk/Drawing/FootprintOverlayCell.h"

#include <memory>
#include <vector>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Tesk {

class FootprintOverlayComponentConfig;

class FootprintOverlayComponent final : public Object, public Common::PreviewInitModifier {
public:
    struct CellAnimation {
        FootprintOverlayCell Cell;
        std::unique_ptr<SpriteAnimation> Animation;
        std::unique_ptr<OffsetAnimation> Placed;
    };

    // ArgumentError without a sprite body before it; InvalidOperationError
    // when the world shows no sprite sequences. A kind without a footprint
    // draws nothing.
    FootprintOverlayComponent(EntityInitContext& init, const FootprintOverlayComponentConfig& config);
    ~FootprintOverlayComponent() override;

    // In row order, as added to the sprite body.
    const std::vector<CellAnimation>& Cells() const noexcept { return cells_; }

    // Adds the configuration's preview values.
    void ModifyPreviewInits(const SimEntity& entity, TypeIndexedSet& inits) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const FootprintOverlayComponentConfig* config_;
    std::vector<CellAnimation> cells_;
};

} // namespace Veltor::Tesk
