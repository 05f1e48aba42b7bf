#pragma once

// One form a finished structure may be placed in: the item's own
// descriptor or one of its alternative forms. It keeps the form's footprint,
// its carrier form (a plug that goes into a host standing on the cell) or
// its chain form (a line of segments laid from the cell), and the preview
// that draws the footprint while the player places it.
//
// A carrier or chain form covers exactly one cell: any other footprint is
// refused here, as the rules load, rather than every frame of the preview.

#include <memory>

namespace Veltor {
class EntityDescriptor;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class EntityPreviewValues;
class FootprintComponentConfig;
class FootprintPreview;
class PlugConfig;
class ProductionQueue;
class SegmentBuilderConfig;

class PlacementVariant {
public:
    // ContentError naming the descriptor when it has no footprint, or when
    // a carrier or chain form's footprint is not 1 x 1. The preview is made
    // only when the descriptor has a preview configuration. The renderer,
    // the queue and the descriptor must outlive the variant.
    PlacementVariant(WorldRenderer& renderer, ProductionQueue& queue, const EntityDescriptor& descriptor);
    ~PlacementVariant();
    PlacementVariant(const PlacementVariant&) = delete;
    PlacementVariant& operator=(const PlacementVariant&) = delete;

    const EntityDescriptor& Descriptor() const noexcept { return *descriptor_; }
    const FootprintComponentConfig& Footprint() const noexcept { return *footprint_; }
    // Placed into a host at the cell; null for other forms.
    const PlugConfig* CarrierForm() const noexcept { return carrier_; }
    // Laid as a chain of segments from the cell; null for other forms.
    const SegmentBuilderConfig* ChainForm() const noexcept { return chain_; }
    // Null without a preview configuration.
    FootprintPreview* Preview() const noexcept { return preview_.get(); }

    // Whether a footprint covers exactly one cell.
    static bool IsSingleCell(const FootprintComponentConfig& footprint) noexcept;

private:
    const EntityDescriptor* descriptor_;
    const FootprintComponentConfig* footprint_;
    const PlugConfig* carrier_;
    const SegmentBuilderConfig* chain_;
    // The preview draws from the values: they go last.
    std::unique_ptr<EntityPreviewValues> values_;
    std::unique_ptr<FootprintPreview> preview_;
};

} // namespace Veltor::Common
