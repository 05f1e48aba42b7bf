#pragma once

// The rules of an entity that every participant remembers as it last saw
// it: the stances that see it regardless of sight, and whether a structure
// (an entity with a footprint that cannot conceal itself) is remembered by
// every participant from the start of the match, seen or not.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class FrozenImageKeeperConfig : public ComponentConfig {
public:
    int32_t AlwaysVisibleStances = 4;
    // Whether structures are remembered by every participant from the
    // start, where the world has no match option to say so.
    bool ImagesAtStart = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
