/*
 * Supplies the default hook body, which yields no message and leaves the merged sequences
 * unchanged.
 */
#include "Veltor.Mods.Common/Migration/ResolvedSequencesHook.h"

#include "Veltor.Game/DataTree/MutableTextEntry.h"

namespace Veltor::Common {

Generator<std::string> ResolvedSequencesHook::BeforeResolvedSequences(ContentContext&, std::vector<MutableTextEntry>&) {
    co_return;
}

} // namespace Veltor::Common
