/*
 * Keeps a circle with its bounding box, and when marked collects the entities inside from the
 * map's bins and hands them to Report.
 */
#include "Veltor.Mods.Common/Movement/Cells/RadiusTrigger.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"

namespace Veltor::Common {

void RadiusTrigger::Relocate(Int3Position position, int32_t range, int32_t verticalRange) {
    position_ = position;
    range_ = range;
    verticalRange_ = verticalRange;
    boxMin_ = Int3Position(position.X - range, position.Y - range, position.Z - verticalRange);
    boxMax_ = Int3Position(position.X + range, position.Y + range, position.Z + verticalRange);
    NeedsUpdate = true;
}

// With a range of 1000, an offset of (900, 900) lies in the box but fails here, as 1,620,000 is
// not below 1,000,000; an offset of (1000, 0) fails too.
bool RadiusTrigger::IsWithinRange(const WorldCellMap& map, const SimEntity& entity) const {
    const Int3Position c = entity.CenterPosition();
    const int64_t dx = int64_t{c.X} - position_.X, dy = int64_t{c.Y} - position_.Y;
    if (dx * dx + dy * dy >= int64_t{range_} * range_) return false;
    if (verticalRange_ == 0) return true;
    const int64_t h = map.Map().HeightAboveTerrain(c);
    return h * h <= int64_t{verticalRange_} * verticalRange_;
}

void RadiusTrigger::Tick(const WorldCellMap& map) {
    if (!NeedsUpdate) return;
    TriggerEntitySet found;
    const Int3Position a(position_.X - range_, position_.Y - range_, position_.Z);
    const Int3Position b(position_.X + range_, position_.Y + range_, position_.Z);
    for (SimEntity* entity : map.EntitiesInBox(a, b))
        if (IsWithinRange(map, *entity)) AddSeen(found, *entity);
    Report(std::move(found));
}

// SeenNow is left as it is, so a second call would report the same entities again.
void RadiusTrigger::Release() {
    if (!ExitCallback) return;
    for (const auto& [key, entity] : SeenNow) ExitCallback(*entity);
}

} // namespace Veltor::Common
