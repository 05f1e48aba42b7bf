#pragma once

// The sound sets of the rules: one table for the speech of entity types,
// one for notification groups, both keyed by lower-case type name. Either
// may be missing, and then nothing plays from it.

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <memory>
#include <string>

namespace Veltor {

class SoundSet;
class TextNode;

struct SoundSetTables {
    using Table = OrderedMap<std::string, std::shared_ptr<SoundSet>>;

    std::shared_ptr<Table> Speech;
    std::shared_ptr<Table> Notifications;

    // A set per child of the node, under its key in lower case. A key given
    // twice (in any case) is a ContentError naming it.
    static Table LoadTable(const TextNode& node);
};

} // namespace Veltor
