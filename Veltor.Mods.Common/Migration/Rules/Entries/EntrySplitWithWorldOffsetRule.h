#pragma once

// Exits and buildings split in two. An exit keeps its cell and hands its
// facing, delay, types and priority to a new exit point, together with its
// cell offset turned into a world offset from the centre of the building's
// footprint (rectangular or diamond cells, as the content's grid has them),
// and an exit group: the entity rule's own name in lower case when another
// entity rule lists it among its exit group members and it is reservable,
// else the default group. A building hands its placement settings to a new
// building placement entry, four of them under new names.
//
// Every value is read before the first edit, so a bad offset, size or list
// raises with the entity rule as it was. The exit groups belong to the
// content they were found in and are dropped when a run starts over another
// content; the grid comes from the content whenever the hook has not set it.

#include "Veltor.Game/DataTree/MutableTextEntry.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Migration/MigrationContentIdentity.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include "Veltor.Mods.Common/Migration/ResolvedEntityRulesHook.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Common {

class EntrySplitWithWorldOffsetRule final : public MigrationRule, public ResolvedEntityRulesHook {
public:
    // The same texts as the renamed production exit and the building that
    // gives up its power amount.
    static constexpr std::string_view SplitKey = "Exit";
    static constexpr std::string_view SecondSplitKey = "Building";
    static constexpr std::string_view NewKey = "ExitPoint";
    static constexpr std::string_view SecondNewKey = "BuildingPlacement";
    static constexpr std::string_view OffsetKey = "Offset";
    static constexpr std::string_view SizeKey = "Size";
    static constexpr std::string_view ExtraKey = "CenterOffset";
    static constexpr std::string_view ReferenceKey = "ExitGroup";
    static constexpr std::string_view ReferenceDefault = "default";
    static constexpr std::string_view ListEntryKey = "ExitGroups";
    static constexpr std::string_view ListKey = "Members";
    static constexpr std::string_view EligibleKey = "Reservable";
    static constexpr std::string_view RenamedKey = "Power";
    static constexpr std::string_view RenamedNewKey = "PowerUsage";
    static constexpr std::string_view DeletedKey = "Unused";

    static constexpr std::array<std::string_view, 4> movedKeys = {"Facing", "Delay", "Types", "Priority"};
    static constexpr std::array<std::string_view, 2> secondMovedKeys = {"Adjacent", "TerrainTypes"};
    static constexpr std::array<std::string_view, 2> footprintKeys = {"Footprint", "BuildingFootprint"};
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> renamedMoves = {{
        {"BuildSound", "PlaceSound"},
        {"SellSound", "RemoveSound"},
        {"Bib", "BibImage"},
        {"Cost", "Value"},
    }};

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> BeforeMigration(ContentContext& content) override;
    Generator<std::string> BeforeResolvedEntityRules(ContentContext& content,
                                                     std::vector<MutableTextEntry>& merged) override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    // The world vector from the origin to the centre of the cell: diamond
    // cells for a non-zero grid type. Wraps in 32 bits.
    static Int3Offset CellCentre(int32_t gridType, CellOffset cell);
    // Half the span from the first cell's centre to the centre of the cell at
    // the size, truncated toward zero, plus the extra offset.
    static Int3Offset FootprintCentreOffset(int32_t gridType, CellOffset size, Int3Offset extra);
    static bool IsFootprintChild(const MutableTextEntry& entry);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    MigrationContentIdentity content_;
    OrderedMap<std::string, std::vector<MutableTextEntry>> referenceEntries_;
    std::optional<int32_t> gridType_;
};

} // namespace Veltor::Common
