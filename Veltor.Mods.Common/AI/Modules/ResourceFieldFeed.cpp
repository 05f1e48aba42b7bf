/*
 * Puts the feed interface over the resource field, turning the field's empty kind text into no
 * value for lookups and change notices alike. Handler ids are the field's own, so StopFollowing
 * must get the id that FollowCellChanges returned.
 */
#include "Veltor.Mods.Common/AI/Modules/ResourceFieldFeed.h"

#include "Veltor.Mods.Common/Economy/ResourceFieldLayer.h"

namespace Veltor::Common {

std::optional<std::string> ResourceFieldFeed::KindAt(PackedCell cell) const {
    ResourceCellContents contents = field_->ContentsAt(cell);
    if (contents.Type.empty()) return std::nullopt;
    return std::move(contents.Type);
}

EventHandlerId ResourceFieldFeed::FollowCellChanges(CellChangedHandler handler) {
    // The field names an emptied cell's kind with the empty text.
    return field_->AddCellChanged([handler = std::move(handler)](PackedCell cell, const std::string& kind) {
        handler(cell, kind.empty() ? std::nullopt : std::optional<std::string>(kind));
    });
}

void ResourceFieldFeed::StopFollowing(EventHandlerId id) { field_->RemoveCellChanged(id); }

} // namespace Veltor::Common
