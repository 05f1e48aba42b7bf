#pragma once

// The smallest window the content's interface is laid out for, an optional
// section of its manifest:
//
//     MinimumWindowSize:
//         Width: 1024
//         Height: 720
//
// Without it the interface's own smallest size holds.

#include "Veltor.Game/Content/ContentSection.h"

#include <cstdint>

namespace Veltor {
class ContentManifest;
}

namespace Veltor::Common {

class MinimumWindowSize final : public ContentSection {
public:
    int32_t Width = 1024;
    int32_t Height = 720;

    // The manifest's section, or the defaults.
    static const MinimumWindowSize& Of(const ContentManifest& manifest);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
