#pragma once

// A configuration of an entity type that adds creation values to the
// previews of that type, by preview kind (1: the colour chooser's, 2:
// the map editor's entity palette).

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {
class TypeIndexedSet;
}

namespace Veltor::Common {

class PreviewValueSource {
public:
    static constexpr int32_t ColourPickerKind = 1;
    static constexpr int32_t MapEditorPaletteKind = 2;

    virtual ~PreviewValueSource() = default;
    virtual void AddPreviewValues(int32_t kind, TypeIndexedSet& values) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PreviewValueSource>("PreviewValueSource");
        return info;
    }
};

} // namespace Veltor::Common
