#pragma once

// A class marker of a configuration whose field names sprite sequences, for
// the rule lint's sequence check: the field's names (FieldReferenceValues)
// must be sequences, or with IsPrefix the beginnings of sequences, of the
// image they are looked up in. That image is the text of the sibling field
// ImageFieldName, or without one the images of the descriptor's sprite body.
//
//     .Marker(SequenceReferenceMarker{"IntroSequence"})
//     .Marker(SequenceReferenceMarker{"Sequences", "Image", false, true})

#include <cstdint>
#include <string>

namespace Veltor::Common {

struct SequenceReferenceMarker {
    // The marked field.
    std::string Field;
    // The sibling text field that holds the image; empty: the sprite body's.
    std::string ImageFieldName{};
    bool IsPrefix = false;
    // An empty image field skips the field instead of being an error.
    bool AllowEmptyImage = false;
    // For a dictionary field: bit 0 takes its keys, bit 1 its values.
    int32_t ValueSelection = 0;
    // An empty image field means the sprite body's images, as for a marker
    // without an image field (the overlays that draw over the body's own
    // image when they name none).
    bool EmptyImageIsBody = false;
    // An empty image field means the image named after the entity type
    // (the effects that show the entity's own image when they name none).
    bool EmptyImageIsOwner = false;
};

} // namespace Veltor::Common
