/*
 * Walks a fixed table of old and new names and applies each pair to the children of a sequence
 * node, with one call per pair.
 */
#include "Veltor.Mods.Common/Migration/Rules/Renames/FourKeyRenameRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

#include <array>
#include <string_view>
#include <utility>

namespace Veltor::Common {

namespace {

// In this order; no new name is an old one.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> SequenceRenames = {{
    {"build", "make"},
    {"idle-damaged", "damaged-idle"},
    {"die", "dead"},
    {"flash", "muzzle"},
}};

} // namespace

std::string FourKeyRenameRule::Name() const { return "Sequence names renamed"; }
std::string FourKeyRenameRule::Description() const {
    return "Renames the build, damaged idle, death and muzzle flash sequences.";
}

Generator<std::string> FourKeyRenameRule::MigrateSequenceNode(ContentContext&, MutableTextEntry& node) {
    // The array's size is written out, so a fifth pair needs it raised too; a size above the
    // number of pairs would add pairs of empty names, and this loop would pass those on as keys.
    for (const auto& [from, to] : SequenceRenames) MigrationNodeOps::ReplaceChildKeys(node, from, to, true, true);
    co_return;
}

const TypeInfo& FourKeyRenameRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FourKeyRenameRule>("FourKeyRenameRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
