#pragma once

// Finds the span section standing on a cell; the world keeps one for the
// sections to link up with their neighbours.

#include "Veltor.Game/Primitives/PackedCell.h"

namespace Veltor::Common {

class SpanSection;

class SpanSectionLayer {
public:
    virtual ~SpanSectionLayer() = default;
    // Null when no section stands there.
    virtual SpanSection* SectionAt(PackedCell cell) const = 0;
};

} // namespace Veltor::Common
