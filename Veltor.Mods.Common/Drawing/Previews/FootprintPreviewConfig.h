#pragma once

// The preview of a footprint-based kind while it is placed: marker sprites
// on the footprint's cells (from the map's marker image: the first sequence
// for the map's tile set when the image has one, else the plain first
// sequence; the second sequence) and the kind's own preview at the
// footprint's centre.
//
//     FootprintPreview:
//         PreviewPalette: terrain
//         CellAlphas: 1, 0.5

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class EntityPreviewValues;
class FootprintPreview;

class FootprintPreviewConfig : public ComponentConfig {
public:
    static constexpr std::string_view DefaultPalette = "terrain";
    static constexpr std::string_view DefaultMarkerImage = "placement-markers";
    static constexpr std::string_view DefaultFirstMarker = "valid";
    static constexpr std::string_view DefaultSecondMarker = "invalid";
    // Followed directly by the map's tile set identifier.
    static constexpr std::string_view TileSetMarkerPrefix = "valid-";

    std::string PreviewPalette{DefaultPalette};
    // For cells without flag 4, and with it.
    std::vector<float> CellAlphas{1.0f, 1.0f};
    std::string MarkerImage{DefaultMarkerImage};
    std::string FirstMarkerSequence{DefaultFirstMarker};
    std::string SecondMarkerSequence{DefaultSecondMarker};

    // The preview of the kind the values describe. The values must outlive it.
    virtual std::unique_ptr<FootprintPreview> CreatePreview(const EntityPreviewValues& values) const;
    // Entities of the kind get an empty marker; the preview is made only by
    // CreatePreview.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// What an entity of a kind with a footprint preview carries: nothing.
class FootprintPreviewMarker final : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
