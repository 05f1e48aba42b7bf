#pragma once

// The resource cell feed over the world's resource field. The field reads
// the map's resources when the world tells its own entity that it has
// loaded, which is before any participant's entity hears it; so the feed is
// pending until its user, on a participant's entity, reports the world
// loaded through MarkLoaded. The field must outlive the feed.

#include "Veltor.Mods.Common/AI/Modules/ResourceCellFeed.h"

namespace Veltor::Common {

class ResourceFieldLayer;

class ResourceFieldFeed final : public ResourceCellFeed {
public:
    explicit ResourceFieldFeed(ResourceFieldLayer& field) noexcept : field_(&field) {}

    ResourceFieldLayer& Field() const noexcept { return *field_; }
    void MarkLoaded() noexcept { loaded_ = true; }

    std::optional<std::string> KindAt(PackedCell cell) const override;
    bool IsPending() const override { return !loaded_; }
    EventHandlerId FollowCellChanges(CellChangedHandler handler) override;
    void StopFollowing(EventHandlerId id) override;

private:
    ResourceFieldLayer* field_;
    bool loaded_ = false;
};

} // namespace Veltor::Common
