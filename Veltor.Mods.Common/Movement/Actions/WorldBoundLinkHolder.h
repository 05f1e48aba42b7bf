#pragma once

// The link component of a world-bound entity: besides the cells it accepts
// and the position of what it holds (the destination search's view), its
// own settings and the record it holds now, which the target lines show,
// and the settings of the search for a cell.

#include "Veltor.Mods.Common/Movement/Actions/LinkLineSettings.h"
#include "Veltor.Mods.Common/Movement/Actions/WorldBoundDestination.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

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
    // How far around the link (or a stored centre) its entity looks for a
    // cell, and how it weighs the cells.
    virtual WorldBoundSettings BoundSettings() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<WorldBoundLinkHolder>("WorldBoundLinkHolder");
        return info;
    }
};

} // namespace Veltor::Common
