/*
 * Supplies the defaults of the rule base class: its type description and the hooks that report
 * nothing, so that a concrete rule overrides only the steps it takes part in.
 */
#include "Veltor.Mods.Common/Migration/MigrationRule.h"

#include "Veltor.Game/DataTree/MutableTextEntry.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& MigrationRule::StaticType() {
    // Described once, at the first call; class lookups test against this description to tell rules
    // from other types.
    static const TypeInfo& info = TypeInfo::Describe<MigrationRule>("MigrationRule");
    return info;
}

// The co_return makes each body a coroutine, which gives the caller a real, empty sequence to
// consume.
Generator<std::string> MigrationRule::BeforeMigration(ContentContext&) { co_return; }
Generator<std::string> MigrationRule::AfterMigration(ContentContext&) { co_return; }
Generator<std::string> MigrationRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry&) { co_return; }
Generator<std::string> MigrationRule::MigrateWeaponNode(ContentContext&, MutableTextEntry&) { co_return; }
Generator<std::string> MigrationRule::MigrateSequenceNode(ContentContext&, MutableTextEntry&) { co_return; }
Generator<std::string> MigrationRule::MigrateListTwelveNode(ContentContext&, MutableTextEntry&) { co_return; }
Generator<std::string> MigrationRule::MigrateLayoutNode(ContentContext&, MutableTextEntry&) { co_return; }
Generator<std::string> MigrationRule::MigrateListFiveNode(ContentContext&, MutableTextEntry&) { co_return; }
Generator<std::string> MigrationRule::MigrateMapEntityNode(ContentContext&, MutableTextEntry&) { co_return; }

} // namespace Veltor::Common
