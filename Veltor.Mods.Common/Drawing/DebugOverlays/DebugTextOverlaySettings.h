#pragma once

// The world entity's switch of the debug text overlay, which the debug
// components of entities (exit overlays and the like) ask before they list
// their labels, and the font and contrast colours the labels are drawn in.

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/DrawItems/FixedTextColours.h"

namespace Veltor::Common {

class ColourLookup;
class TextFace;

class DebugTextOverlaySettings {
public:
    virtual ~DebugTextOverlaySettings() = default;
    virtual bool OverlayEnabled() const = 0;
    // May be null: the labels then draw nothing.
    virtual const TextFace* OverlayFont() const = 0;
    virtual const ColourLookup& OverlayColours() const { return FixedTextColours::Default(); }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DebugTextOverlaySettings>("DebugTextOverlaySettings");
        return info;
    }
};

} // namespace Veltor::Common
