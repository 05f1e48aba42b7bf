/*
 * Supplies the default hook body, which yields no message and leaves the merged entity rules as
 * they are.
 */
#include "Veltor.Mods.Common/Migration/ResolvedEntityRulesHook.h"

#include "Veltor.Game/DataTree/MutableTextEntry.h"

namespace Veltor::Common {

Generator<std::string> ResolvedEntityRulesHook::BeforeResolvedEntityRules(ContentContext&,
                                                                          std::vector<MutableTextEntry>&) {
    co_return;
}

} // namespace Veltor::Common
