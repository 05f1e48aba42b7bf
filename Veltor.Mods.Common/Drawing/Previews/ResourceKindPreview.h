#pragma once

// Put on the world descriptor, the interface's picture of one resource kind
// (the map editor's resource brushes show it): what the world's resource
// renderers draw for the kind, the first that draws it. Nothing when none
// does. Game thread only.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/Previews/InterfacePreviewProvider.h"

#include <string>
#include <string_view>

namespace Veltor::Common {

class ResourceKindPreviewConfig;

class ResourceKindPreview final : public Object, public InterfacePreviewProvider {
public:
    // The configuration must outlive the preview.
    explicit ResourceKindPreview(const ResourceKindPreviewConfig& config) : config_(&config) {}

    // The kind.
    std::string_view PreviewKey() const override;
    RenderableList PreviewRenderables(WorldRenderer& renderer, std::string_view item, Int2Pair point,
                                      float scale) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ResourceKindPreviewConfig* config_;
};

} // namespace Veltor::Common
