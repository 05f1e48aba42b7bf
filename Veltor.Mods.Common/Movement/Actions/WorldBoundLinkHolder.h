#pragma once

// The link component of a world-bound entity: besides the cells it accepts
// and the position of what it holds (the destination search's view), its
// own settings and the record it holds now, which the target lines show.

#include "Veltor.Mods.Common/Movement/Actions/LinkLineSettings.h"
#include "Veltor.Mods.Common/Movement/Actions/WorldBoundDestination.h"

#include <memory>
#include <optional>

namespace Veltor::Common {

// What a link holds: an entity (null once it is gone) with the settings of
// that link.
struct HeldLinkRecord {
    std::shared_ptr<SimEntity> Entity;
    const LinkLineSettings* Settings = nullptr;
};

class WorldBoundLinkHolder : public WorldBoundLink {
public:
    virtual const LinkLineSettings& LinkSettings() const = 0;
    // None while the link holds nothing.
    virtual std::optional<HeldLinkRecord> HeldRecord() const = 0;
};

} // namespace Veltor::Common
