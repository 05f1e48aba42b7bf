/*
 * Splits an exit entry into an exit and an exit point, and a building entry into a building and
 * its placement. The hook over merged definitions first notes the grid type and which definitions
 * are named in another one's list, keyed by lower-case name. MigrateEntityRuleNode then uses both,
 * to convert the exit's cell into an offset from the footprint centre and to choose the point's
 * reference. BeforeMigration drops these notes when the content changes, so it has to run before
 * the hook.
 */
#include "Veltor.Mods.Common/Migration/Rules/Entries/EntrySplitWithWorldOffsetRule.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

#include <algorithm>
#include <functional>
#include <set>

namespace Veltor::Common {

namespace {

// Returns the first child of that key without a removal mark, or null when there is none.
MutableTextEntry* FirstChildOfSplit(MutableTextEntry& entry, std::string_view key) {
    for (MutableTextEntry* child : MigrationNodeOps::ChildrenWithKey(entry, std::string(key), true, false))
        return child;
    return nullptr;
}

// Appends copies of the children of that key (marked ones too) to the
// target, renamed when asked, in order, and then removes them from the
// source from the back, so the pointers still to remove stay good.
void MoveChildrenOfSplit(MutableTextEntry& source, MutableTextEntry& target, std::string_view key,
                         std::optional<std::string_view> newKey) {
    // The matches are gathered before anything is changed, so the search does not run over a list
    // that is being edited.
    std::vector<MutableTextEntry*> found;
    for (MutableTextEntry* child : MigrationNodeOps::ChildrenWithKey(source, std::string(key), true, true))
        found.push_back(child);
    for (MutableTextEntry* child : found) {
        MutableTextEntry& moved = MigrationNodeOps::AppendChild(target, *child);
        if (newKey) MigrationNodeOps::ReplaceKey(moved, *newKey, true, true);
    }
    for (auto it = found.rbegin(); it != found.rend(); ++it) MigrationNodeOps::DeleteChild(source, *it);
}

// Content without a shape is treated as grid type 0.
int32_t GridTypeOf(const ContentContext& content) {
    const std::shared_ptr<const GridShape> shape = content.Shape();
    return shape != nullptr ? shape->GridTypeValue() : 0;
}

} // namespace

std::string EntrySplitWithWorldOffsetRule::Name() const { return "Exit points and building placement"; }
std::string EntrySplitWithWorldOffsetRule::Description() const {
    return "Splits exits into exits and exit points with world offsets, and buildings into buildings and their "
           "placement.";
}

// For grid type 0 the cell (2, 1) gives (2560, 1536, 0); the shift leaves the low ten bits clear,
// so setting 512 equals adding it, also for negative cells. For other grid types the axes are
// mixed, and the same cell gives (1448, 2896, 0).
Int3Offset EntrySplitWithWorldOffsetRule::CellCentre(int32_t gridType, CellOffset cell) {
    if (gridType != 0) return {724 * (cell.X - cell.Y) + 724, 724 * (cell.X + cell.Y) + 724, 0};
    return {(cell.X << 10) | 512, (cell.Y << 10) | 512, 0};
}

// Half the distance from cell (1, 1) to the cell at the size, so a footprint of 1 by 1 yields just
// the extra offset. For grid type 0, a size of (3, 2) gives (3584 - 1536, 2560 - 1536) / 2 =
// (1024, 512).
Int3Offset EntrySplitWithWorldOffsetRule::FootprintCentreOffset(int32_t gridType, CellOffset size, Int3Offset extra) {
    return (CellCentre(gridType, size) - CellCentre(gridType, {1, 1})) / 2 + extra;
}

bool EntrySplitWithWorldOffsetRule::IsFootprintChild(const MutableTextEntry& entry) {
    return std::any_of(footprintKeys.begin(), footprintKeys.end(),
                       [&](std::string_view key) { return MigrationNodeOps::KeyEquals(entry, key, true, false); });
}

Generator<std::string> EntrySplitWithWorldOffsetRule::BeforeMigration(ContentContext& content) {
    // When the same content is entered again, the references and the grid type are kept.
    if (content_.Enter(content)) {
        referenceEntries_ = OrderedMap<std::string, std::vector<MutableTextEntry>>();
        gridType_.reset();
    }
    co_return;
}

Generator<std::string> EntrySplitWithWorldOffsetRule::BeforeResolvedEntityRules(ContentContext& content,
                                                                                std::vector<MutableTextEntry>& merged) {
    gridType_ = GridTypeOf(content);
    OrderedMap<std::string, std::set<std::string>> named;
    std::vector<std::string> eligible;
    for (MutableTextEntry& definition : merged) {
        if (MutableTextEntry* list = FirstChildOfSplit(definition, ListEntryKey)) {
            MutableTextEntry* members = FirstChildOfSplit(*list, ListKey);
            // A list entry without a member list is stored with an empty set and so contributes no
            // references.
            named.Set(std::string(definition.Key.View()),
                      members != nullptr ? MigrationNodeOps::ValueAs<std::set<std::string>>(*members)
                                         : std::set<std::string>());
        }
        if (FirstChildOfSplit(definition, EligibleKey) != nullptr)
            eligible.push_back(ToLowerInvariant(definition.Key.View()));
    }
    // Waits until all definitions have been scanned, because a member may stand after the list
    // that names it.
    for (const auto& [key, members] : named)
        for (const std::string& member : members) {
            const std::string lower = ToLowerInvariant(member);
            // Names that match no eligible definition are dropped; both sides are in lower case,
            // so spelling differences in case do not matter.
            if (std::find(eligible.begin(), eligible.end(), lower) == eligible.end()) continue;
            std::vector<MutableTextEntry>* references = referenceEntries_.Find(lower);
            if (references == nullptr) references = &referenceEntries_.Add(lower, std::vector<MutableTextEntry>());
            // Several lists may name the same member, and the hook may run again on kept
            // references; this check holds it to one reference. The value is the member's own
            // lower-case name.
            if (std::none_of(references->begin(), references->end(),
                             [](const MutableTextEntry& entry) { return entry.Key == ReferenceKey; }))
                references->emplace_back(SharedText(ReferenceKey), SharedText(lower), SharedText());
        }
    co_return;
}

Generator<std::string> EntrySplitWithWorldOffsetRule::MigrateEntityRuleNode(ContentContext& content,
                                                                            MutableTextEntry& node) {
    if (MutableTextEntry* exit = FirstChildOfSplit(node, SplitKey)) {
        // Read every value first.
        std::optional<CellOffset> cell;
        if (const MutableTextEntry* offset = FirstChildOfSplit(*exit, OffsetKey))
            cell = MigrationNodeOps::ValueAs<CellOffset>(*offset);
        std::optional<Int3Offset> worldOffset;
        auto footprint = std::find_if(node.Node.Children.begin(), node.Node.Children.end(),
                                      [](const MutableTextEntry& child) { return IsFootprintChild(child); });
        if (footprint != node.Node.Children.end()) {
            const MutableTextEntry* size = FirstChildOfSplit(*footprint, SizeKey);
            const MutableTextEntry* extra = FirstChildOfSplit(*footprint, ExtraKey);
            const CellOffset sized = size != nullptr ? MigrationNodeOps::ValueAs<CellOffset>(*size) : CellOffset{1, 1};
            const Int3Offset extraOffset =
                extra != nullptr ? MigrationNodeOps::ValueAs<Int3Offset>(*extra) : Int3Offset{};
            // The grid type noted by the hook is preferred; the content is asked if the hook has
            // not set one.
            const int32_t gridType = gridType_ ? *gridType_ : GridTypeOf(content);
            // Both terms are measured from the centre of cell (0, 0) and from the footprint's
            // centre. For grid type 0, cell (1, 2) and size (3, 2) without an extra offset, this
            // is (1024, 2048) - (1024, 512) = (0, 1536). A missing cell counts as (0, 0).
            worldOffset = (CellCentre(gridType, cell.value_or(CellOffset{})) - CellCentre(gridType, {0, 0})) -
                          FootprintCentreOffset(gridType, sized, extraOffset);
        }

        MutableTextEntry point(SharedText(NewKey), SharedText(""), SharedText());
        // The references are keyed in lower case, so the node's key has to be lowered as well.
        const std::vector<MutableTextEntry>* references = referenceEntries_.Find(ToLowerInvariant(node.Key.View()));
        const MutableTextEntry* reference = nullptr;
        if (references != nullptr)
            for (const MutableTextEntry& entry : *references)
                if (entry.Key == ReferenceKey) {
                    reference = &entry;
                    break;
                }
        if (reference != nullptr)
            MigrationNodeOps::AppendChild(point, *reference);
        else
            MigrationNodeOps::AppendValueChild(point, ReferenceKey, std::string(ReferenceDefault));
        for (const std::string_view key : movedKeys) MoveChildrenOfSplit(*exit, point, key, std::nullopt);
        // The offset is looked up anew, since the moves above may have removed children of the
        // exit and left an earlier pointer stale.
        if (cell) MigrationNodeOps::DeleteChild(*exit, FirstChildOfSplit(*exit, OffsetKey));
        // A zero offset is not written, as for cell (0, 0) on a footprint of 1 by 1 with no extra
        // offset.
        if (worldOffset && *worldOffset != Int3Offset{})
            MigrationNodeOps::AppendValueChild(point, OffsetKey, *worldOffset);
        // Appended after the last use of the exit pointer, which points into this node's children.
        MigrationNodeOps::AppendChild(node, std::move(point));
    }

    // Looked up after the exit point is appended, since that changes the child list this pointer
    // refers into. The building is split whether or not there was an exit.
    MutableTextEntry* building = FirstChildOfSplit(node, SecondSplitKey);
    if (building == nullptr) co_return;
    MutableTextEntry placement(SharedText(SecondNewKey), SharedText(""), SharedText());
    for (const std::string_view key : secondMovedKeys) MoveChildrenOfSplit(*building, placement, key, std::nullopt);
    // Like the plain moves, these take marked children along, but each copy gets its new key in
    // the placement.
    for (const auto& [from, to] : renamedMoves) MoveChildrenOfSplit(*building, placement, from, to);
    // The rename and the deletion apply to what is left in the building after the moves.
    MigrationNodeOps::ReplaceChildKeys(*building, RenamedKey, RenamedNewKey, true, true);
    MigrationNodeOps::DeleteChildrenByKey(*building, DeletedKey, true, true);
    // A building with nothing to move still gets an empty placement entry.
    MigrationNodeOps::AppendChild(node, std::move(placement));
}

const TypeInfo& EntrySplitWithWorldOffsetRule::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EntrySplitWithWorldOffsetRule>("EntrySplitWithWorldOffsetRule")
                                      .Base<MigrationRule>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
