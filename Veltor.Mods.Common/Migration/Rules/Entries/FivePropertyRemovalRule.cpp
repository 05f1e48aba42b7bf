/*
 * Strips five cursor settings from each minelayer entry of an entity rule, one key at a time. The
 * entry itself stays, even when nothing is left in it. No state is kept and nothing is reported,
 * so a second pass finds nothing to do.
 */
#include "Veltor.Mods.Common/Migration/Rules/Entries/FivePropertyRemovalRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

#include <array>
#include <string_view>

namespace Veltor::Common {

namespace {

// In this order; the third is the one armaments lost too.
constexpr std::array<std::string_view, 5> MinelayerCursors = {"MineCursor", "DeployCursor", "OutOfAmmoCursor",
                                                              "AbilityCursor", "TargetCursor"};

} // namespace

std::string FivePropertyRemovalRule::Name() const { return "Remove the cursors of minelayers"; }
std::string FivePropertyRemovalRule::Description() const {
    return "Removes the five cursors of minelayer entries, which the input modes set now.";
}

Generator<std::string> FivePropertyRemovalRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    // Deleting inside the loop is possible because it changes the children of the minelayer, not
    // the list of the node that these pointers lead into.
    for (MutableTextEntry* minelayer : MigrationNodeOps::ChildrenWithKey(node, "Minelayer", true, true))
        for (std::string_view cursor : MinelayerCursors)
            MigrationNodeOps::DeleteChildrenByKey(*minelayer, cursor, true, true);
    // With no message to yield, this is what makes the function a coroutine.
    co_return;
}

const TypeInfo& FivePropertyRemovalRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FivePropertyRemovalRule>("FivePropertyRemovalRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
