#pragma once

// Marks an entity type that the map editor's entity palette may offer for
// placing (what it lists also needs MapEditorDataConfig). Makes no
// behaviour of its own.

#include "Veltor.Mods.Common/WorldServices/InertComponentConfig.h"

namespace Veltor::Common {

class MapEditorPlaceableConfig final : public InertComponentConfig {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
