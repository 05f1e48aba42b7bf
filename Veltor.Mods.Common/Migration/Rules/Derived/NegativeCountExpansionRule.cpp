/*
 * Turns negative burst counts of a weapon's entries into explicit descending lists, in two passes
 * over one weapon: a loop decides each entry and queues its edit, then a second loop runs the
 * queue. The merged weapons have to arrive through the hook before the nodes do, because an entry
 * with a negative count is converted only if its merged counterpart is found among them. That copy
 * lives on from node to node, while the queue belongs to a single node. An error thrown while
 * deciding therefore leaves the node untouched.
 */
#include "Veltor.Mods.Common/Migration/Rules/Derived/NegativeCountExpansionRule.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"
#include "Veltor.Mods.Common/Migration/Rules/MigrationReportText.h"

#include <fmt/format.h>

#include <string>

namespace Veltor::Common {

std::string NegativeCountExpansionRule::Name() const { return "Negative burst counts"; }
std::string NegativeCountExpansionRule::Description() const {
    return "Replaces negative burst counts by the explicit list of burst delays counting down from the burst start.";
}

Generator<std::string> NegativeCountExpansionRule::BeforeMigration(ContentContext& content) {
    if (content_.Enter(content)) resolvedDefinitions_.reset();
    // The co_return makes this body a coroutine; it yields no messages.
    co_return;
}

Generator<std::string> NegativeCountExpansionRule::BeforeResolvedWeapons(ContentContext&,
                                                                         std::vector<MutableTextEntry>& merged) {
    // Copies the vector, so later node calls search the rule's own list and not the caller's.
    resolvedDefinitions_ = merged;
    co_return;
}

Generator<std::string> NegativeCountExpansionRule::MigrateWeaponNode(ContentContext&, MutableTextEntry& node) {
    // What a node that failed left queued never runs later.
    pendingChanges_.clear();
    MutableTextEntry* defaults = MigrationNodeOps::LastChildWithKey(node, DefaultsKey, true);
    MutableTextEntry* fallbackCount =
        defaults != nullptr ? MigrationNodeOps::LastChildWithKey(*defaults, CountKey, false) : nullptr;

    MutableTextEntry* merged = nullptr;
    bool mergedLooked = false;
    for (MutableTextEntry& child : node.Node.Children) {
        // The inheritance entries are consumed by the merge (see TextMerge): no
        // merged entry stands for them, and they hold no counts.
        if (child.Key.View() == "Extends" || child.Key.View().starts_with("Extends_")) continue;
        MutableTextEntry* count = MigrationNodeOps::LastChildWithKey(child, CountKey, true);
        // A count marked for removal ends the matter here, before the fallback below could give
        // the entry the defaults' count.
        if (count != nullptr && MigrationNodeOps::HasRemovalMark(*count)) continue;
        if (count == nullptr) {
            // An entry without a count of its own takes the defaults' list
            // once the defaults entry holds it; it needs a list of its own
            // only when its own start or multiplier makes that list differ.
            if (&child == defaults || (MigrationNodeOps::LastChildWithKey(child, StartKey, false) == nullptr &&
                                       MigrationNodeOps::LastChildWithKey(child, MultiplierKey, false) == nullptr))
                continue;
            // With a defaults entry of Burst -2 and BurstStart 8, whose list is 7, 6, an entry
            // with only BurstStart 5 needs its own 4, 3. The fallback may be null, which the next
            // check catches.
            count = fallbackCount;
        }
        if (count == nullptr) continue;
        // Has to come before the count is read as a number.
        if (count->Node.Value == MigrationReportText::Bullet) continue;
        const int32_t counted = MigrationNodeOps::ValueAs<int32_t>(*count);
        if (counted >= 0) continue;

        // The search waits for the first negative count and runs once per node, so a weapon
        // without one never needs its merged form, and a failed search is not repeated.
        if (!mergedLooked) {
            mergedLooked = true;
            if (resolvedDefinitions_)
                for (MutableTextEntry& definition : *resolvedDefinitions_)
                    if (definition.Key == node.Key.View()) {
                        merged = &definition;
                        break;
                    }
        }
        MutableTextEntry* mergedChild =
            merged != nullptr ? MigrationNodeOps::LastChildWithKey(*merged, child.Key.View(), true) : nullptr;
        if (mergedChild == nullptr) {
            WriteLogLine("migration", fmt::format("{}: the merged form of '{}' in '{}' is not at hand; the weapon is "
                                                  "left alone.",
                                                  Name(), child.Key.View(), node.Key.View()));
            // Edits queued for earlier entries go too, otherwise the weapon would end up half
            // converted.
            pendingChanges_.clear();
            co_return;
        }
        MutableTextEntry* mergedDefaults = mergedChild->Node.Value == DefaultsKey
                                               ? nullptr
                                               : MigrationNodeOps::LastChildWithKey(*merged, DefaultsKey, true);
        const auto lookUp = [&](std::string_view key) -> const MutableTextEntry* {
            for (MutableTextEntry* place : {&child, defaults, mergedChild, mergedDefaults})
                if (place != nullptr)
                    if (const MutableTextEntry* found = MigrationNodeOps::LastChildWithKey(*place, key, false))
                        return found;
            return nullptr;
        };

        // The edit runs after the loop, so it keeps the entry's address. That stays valid because
        // the edits change what is inside the entries, not the node's own child list.
        MutableTextEntry* target = &child;
        const MutableTextEntry* start = lookUp(StartKey);
        // With no start in any of the four places there is nothing to count down from: the count
        // is deleted and no list is written.
        if (start == nullptr) {
            pendingChanges_.emplace_back(
                [target] { MigrationNodeOps::DeleteChildrenByKey(*target, CountKey, true, true); });
            continue;
        }
        const MutableTextEntry* multiplierEntry = lookUp(MultiplierKey);
        const int32_t multiplier =
            multiplierEntry != nullptr ? MigrationNodeOps::ValueAs<int32_t>(*multiplierEntry) : 1;
        const int32_t from = MigrationNodeOps::ValueAs<int32_t>(*start);
        // Burst -3 with multiplier 2 gives 6. A multiplier of 0 gives an empty list, and a
        // negative one gives a negative length, refused below.
        const int32_t length = -(counted * multiplier);
        if (length < 0)
            throw ContentError(fmt::format("Field '{}' of '{}' gives a list of negative length {}.", count->Key.View(),
                                           child.Key.View(), length));
        // Exactly MaximumCount values still pass. The check must stay ahead of the vector, which
        // allocates the full length.
        if (length > MaximumCount)
            throw ContentError(fmt::format("Field '{}' of '{}' gives a list of {} values; at most {} are allowed.",
                                           count->Key.View(), child.Key.View(), length, MaximumCount));
        std::vector<int32_t> list(static_cast<std::size_t>(length));
        // Start 10 and length 6 give 9, 8, 7, 6, 5, 4. Values drop below zero when the length
        // exceeds the start: 2 and 3 give 1, 0, -1.
        for (int32_t i = 0; i < length; ++i) list[static_cast<std::size_t>(i)] = from - 1 - i;
        pendingChanges_.emplace_back([target, list = std::move(list)] {
            MigrationNodeOps::DeleteChildrenByKey(*target, StartKey, true, true);
            MigrationNodeOps::DeleteChildrenByKey(*target, CountKey, true, true);
            MigrationNodeOps::AppendValueChild(*target, ListKey, list);
        });
    }
    // Reached only when every entry was decided without an error; edits run in entry order.
    while (!pendingChanges_.empty()) {
        std::function<void()> change = std::move(pendingChanges_.front());
        pendingChanges_.pop_front();
        change();
    }
}

const TypeInfo& NegativeCountExpansionRule::StaticType() {
    // The static local describes the type once, on the first call, and later calls return the same
    // object.
    static const TypeInfo& info =
        TypeInfo::Describe<NegativeCountExpansionRule>("NegativeCountExpansionRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
