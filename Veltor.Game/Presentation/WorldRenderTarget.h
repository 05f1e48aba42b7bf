#pragma once

// What the world view needs of the renderer that draws it: the window's size
// and the world buffer the world pass draws into, sized for the largest view
// the zoom limits allow. The batch renderer provides it.

#include "Veltor.Game/Primitives/Int2Pair.h"

namespace Veltor {

class WorldRenderTarget {
public:
    virtual ~WorldRenderTarget() = default;
    // In pixels.
    virtual Int2Pair WindowSize() const = 0;
    // In interface pixels, the unit of the pointer's positions: the window's
    // size divided by the interface scale. The window's size by default.
    virtual Int2Pair InterfaceSize() const { return WindowSize(); }
    virtual void ResizeWorldBuffer(Int2Pair size) = 0;

protected:
    WorldRenderTarget() = default;
    WorldRenderTarget(const WorldRenderTarget&) = default;
    WorldRenderTarget& operator=(const WorldRenderTarget&) = default;
};

} // namespace Veltor
