#pragma once

// The smallest window the content's interface is laid out for, an optional
// section of its manifest:
//
//     MinimumWindowSection:
//         Width: 1024
//         Height: 700
//
// A window smaller in either direction starts at interface scale 1.

#include "Veltor.Game/Content/Manifest/ContentSection.h"

#include <cstdint>

namespace Veltor::Common {

class MinimumWindowSection final : public ContentSection {
public:
    int32_t Width = 0;
    int32_t Height = 0;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
