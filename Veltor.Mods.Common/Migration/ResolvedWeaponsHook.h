#pragma once

// What a migration rule implements besides MigrationRule to see the merged weapon definitions, before the weapon pass:
// a copy made for the rule, so editing it changes no file.

#include "Veltor.Game/Support/Collections/Generator.h"

#include <string>
#include <vector>

namespace Veltor {
class ContentContext;
struct MutableTextEntry;
} // namespace Veltor

namespace Veltor::Common {

class ResolvedWeaponsHook {
public:
    virtual ~ResolvedWeaponsHook() = default;

    virtual Generator<std::string> BeforeResolvedWeapons(ContentContext& content,
                                                         std::vector<MutableTextEntry>& merged);
};

} // namespace Veltor::Common
