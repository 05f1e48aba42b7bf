#pragma once

// Implemented by the sprite-body configurations that show in previews: the
// sprites of the kind as the preview's creation values describe it. The
// sequence is lazy and yields at most one record per configuration.

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprite.h"

#include <functional>
#include <memory>
#include <string>

namespace Veltor::Common {

class EntityPreviewValues;

class PreviewSpriteSource {
public:
    using FacingFunction = std::function<TurnAngle()>;

    virtual ~PreviewSpriteSource() = default;
    // The context must outlive the sequence. `image` is the kind's image,
    // `palette` the preview's default palette.
    virtual Generator<PreviewSprite> EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                             std::shared_ptr<const FacingFunction> facing,
                                                             std::shared_ptr<PaletteReference> palette) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PreviewSpriteSource>("PreviewSpriteSource");
        return info;
    }
};

} // namespace Veltor::Common
