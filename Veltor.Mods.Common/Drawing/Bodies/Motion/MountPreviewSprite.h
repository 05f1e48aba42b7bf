#pragma once

// The preview sprite of a part that turns with one of the kind's rotating
// mounts (a turret, a barrel on it): faced by the mount's facing in the
// preview, at the mount's pivot on the body turned by the preview's facing
// (snapped to the kind's model-frame facings when it has a count), plus an
// offset in the mount's own frame.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSpriteSource.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class EntityDescriptor;
}

namespace Veltor::Common {

class RotatingMountConfig;

// The kind's first rotating mount named so; null when it has none.
const RotatingMountConfig* RotatingMountConfigNamed(const EntityDescriptor& descriptor, std::string_view name);

// The sprite of the image's sequence (its variant for the preview's health),
// played once or looping. Its depth follows the offset.
PreviewSprite MakeMountPreviewSprite(const EntityPreviewValues& context, const std::string& image,
                                     const RotatingMountConfig& mount, std::string_view sequence, bool looping,
                                     std::shared_ptr<const PreviewSpriteSource::FacingFunction> facing,
                                     std::shared_ptr<PaletteReference> palette, Int3Offset offsetOnMount);

} // namespace Veltor::Common
