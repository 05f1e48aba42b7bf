/*
 * Lays out three chained rule paths as slots, makes a rule object for each slot whose class is
 * available, and registers the result once in the shared registry. Table pairs the slot patterns
 * with the class name lists, Build turns the slots into paths through MakeRule, and FillShared
 * registers these under a lock. The order of the patterns and of the two name lists together
 * decides which class stands where, so they have to be edited together.
 */
#include "Veltor.Mods.Common/Migration/MigrationPathTable.h"

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationPath.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include "Veltor.Mods.Common/Migration/MigrationRuleRegistry.h"

#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <string>

namespace Veltor::Common {

namespace {

using Kind = MigrationPathTable::SlotKind;

// Consumed in order by the FieldLess slots, counted on across the paths: the first path takes 14
// names, the second 7 and the third 10. Inserting a name therefore shifts the class of each later
// slot of this kind.
constexpr std::array<std::string_view, 31> FieldLessRules = {
    "AddCompanionEntryRule",
    "AddAngleEightRule",
    "AddAngleConstantRule",
    "ReplaceWithTwoEntriesRule",
    "RemoveEntriesRule",
    "RemovePropertiesNoticeRule",
    "TwoKindPropertyRenameRule",
    "ValueFilteredPropertyRenameRule",
    "FourKeyRenameRule",
    "PropertyShiftRule",
    "RemovedPropertyFlagRule",
    "PropertyCopyRule",
    "ScaledPropertyRenameRule",
    "ScaledPropertiesRule",
    "BlendedValueArrayRule",
    "PropertyPairRemovalRule",
    "FivePropertyRemovalRule",
    "SingleChildRenameRule",
    "ChildKeyRenameRule",
    "ChildRenamePairRule",
    "SecondChildRenamePairRule",
    "ValueFilteredSingleRenameRule",
    "RenameRemoveAndValueRule",
    "RenamedChildValueCopyRule",
    "MissingChildAdditionRule",
    "DefaultPropertyAdditionRule",
    "EntryExtractionRule",
    "PropertyMoveRule",
    "ScopedScaledPropertyRenameRule",
    "ValueCleanupRule",
    "ValueTextSubstitutionRule",
};

// Shared out in the same way: four names go to the first path and one each to the second and
// third.
constexpr std::array<std::string_view, 6> ListRules = {
    "RemovePropertiesReportRule", "RemovedPropertyReportRule",           "SingleRemovedPropertyReportRule",
    "EntryRenameWithReportRule",  "DefinitionPropertyRemovalReportRule", "PropertyRemovalHeadedReportRule",
};

// A slot of its kind, or one with its own class.
struct Pattern {
    Kind kind;
    // Empty for the FieldLess and List kinds, whose names Table fills in.
    std::string_view ownClass;
};
constexpr Pattern F{Kind::FieldLess, {}};
constexpr Pattern L{Kind::List, {}};
constexpr Pattern Own(std::string_view name) { return Pattern{Kind::Own, name}; }

const std::array<std::vector<MigrationPathTable::Slot>, 3>& Table() {
    // Built on the first call and unchanged afterwards, so the spans that Slots gives out stay
    // good for the rest of the process.
    static const std::array<std::vector<MigrationPathTable::Slot>, 3> table = [] {
        const std::vector<Pattern> patterns[3] = {
            {F,
             F,
             L,
             F,
             L,
             L,
             Own("RemovedEntryNoticeRule"),
             Own("ExtractDefinitionsRule"),
             Own("RescaleOffsetsRule"),
             Own("EntryKindReplacementRule"),
             F,
             F,
             F,
             F,
             F,
             F,
             F,
             F,
             L,
             F,
             F,
             F,
             Own("DerivedNameListPairRule"),
             Own("DerivedNameListRule")},
            {F, F, F, F, F, F, L, F, Own("ExplicitVariantNamesRule"), Own("PropertyPairRemovalReportRule"),
             Own("NegativeCountExpansionRule")},
            {L, F, F, F, F, F, F, F, F, F, F, Own("PropertyToModePairRule"), Own("EntrySplitWithWorldOffsetRule")},
        };
        std::array<std::vector<MigrationPathTable::Slot>, 3> slots;
        // Both counters stand outside the path loop, so the second path goes on where the first
        // stopped; its first slot gets index 14, "BlendedValueArrayRule".
        std::size_t fieldLess = 0;
        std::size_t lists = 0;
        for (std::size_t path = 0; path < 3; ++path) {
            for (const Pattern& pattern : patterns[path]) {
                std::string_view name = pattern.ownClass;
                // A pattern too many raises std::out_of_range here, whereas a name too many just
                // stays unused.
                if (pattern.kind == Kind::FieldLess) name = FieldLessRules.at(fieldLess++);
                if (pattern.kind == Kind::List) name = ListRules.at(lists++);
                slots[path].push_back({pattern.kind, name});
            }
        }
        return slots;
    }();
    return table;
}

// Null stands for a class that is unknown, not creatable or no rule, and Build leaves such a slot
// out. A path can thus hold fewer rules than it has slots.
std::shared_ptr<MigrationRule> MakeRule(const ObjectCreator& creator, std::string_view className) {
    const TypeInfo* type = creator.FindType(className);
    if (type == nullptr || !type->IsCreatable() || !type->Is(MigrationRule::StaticType())) return nullptr;
    std::unique_ptr<Object> made = ObjectCreator::CreateDefault(*type);
    MigrationRule* rule = TypeCast<MigrationRule>(made.get());
    if (rule == nullptr) throw InvalidCastError(fmt::format("The class '{}' made no migration rule.", type->Name()));
    // Given up only after the cast has succeeded; until then the unique_ptr destroys the object if
    // something raises.
    made.release();
    return std::shared_ptr<MigrationRule>(rule);
}

} // namespace

// An index above 2 raises std::out_of_range.
std::span<const MigrationPathTable::Slot> MigrationPathTable::Slots(std::size_t path) { return Table().at(path); }

std::vector<MigrationPath> MigrationPathTable::Build(const ObjectCreator& creator) {
    const std::optional<std::string> tags[3] = {std::string(FirstTag), std::string(SecondTag), std::string(ThirdTag)};
    std::vector<MigrationPath> paths;
    for (std::size_t path = 0; path < 3; ++path) {
        // The first two paths name their successor and the last has no chained tag, which ends the
        // chain: "rules-1" leads to "rules-2" and that to "rules-3".
        MigrationPath built{tags[path], path + 1 < 3 ? tags[path + 1] : std::nullopt, {}};
        for (const Slot& slot : Slots(path))
            if (std::shared_ptr<MigrationRule> rule = MakeRule(creator, slot.ClassName))
                built.Rules.push_back(std::move(rule));
        paths.push_back(std::move(built));
    }
    return paths;
}

namespace {

// Whether the shared registry holds the table, under its lock.
struct SharedFill {
    std::mutex Lock;
    bool Filled = false;
};

SharedFill& TheSharedFill() {
    // A function-local static is constructed at first use, so it does not depend on the order in
    // which other statics are set up.
    static SharedFill fill;
    return fill;
}

} // namespace

bool MigrationPathTable::FillShared(const ObjectCreator& creator) {
    SharedFill& fill = TheSharedFill();
    // Held while the rules are made, so a second thread waits and then finds the table filled. The
    // mutex is not recursive: a rule's constructor must not call back into FillShared.
    std::lock_guard lock(fill.Lock);
    // Once filled, the creator passed in is not looked at, even if it is a different one.
    if (fill.Filled) return false;
    // Built whole before anything is registered, so that a failure leaves
    // no partial table behind.
    std::vector<MigrationPath> paths = Build(creator);
    for (MigrationPath& path : paths) MigrationRuleRegistry::Shared().Register(std::move(path));
    // Set last, so a call that raises earlier leaves the flag false and a later call builds again.
    fill.Filled = true;
    return true;
}

void MigrationPathTable::ResetSharedForTesting() {
    SharedFill& fill = TheSharedFill();
    std::lock_guard lock(fill.Lock);
    // Drops the registry's groups, so pointers to them end here, while rules still held through a
    // shared_ptr live on.
    MigrationRuleRegistry::Shared() = MigrationRuleRegistry();
    fill.Filled = false;
}

} // namespace Veltor::Common
