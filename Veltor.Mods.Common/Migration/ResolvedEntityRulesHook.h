#pragma once

// What a migration rule implements besides MigrationRule to see the fully merged entity rules (inheritance resolved), before the entity rule pass:
// a copy made for the rule, so editing it changes no file.

#include "Veltor.Game/Support/Collections/Generator.h"

#include <string>
#include <vector>

namespace Veltor {
class ContentContext;
struct MutableTextEntry;
} // namespace Veltor

namespace Veltor::Common {

class ResolvedEntityRulesHook {
public:
    virtual ~ResolvedEntityRulesHook() = default;

    virtual Generator<std::string> BeforeResolvedEntityRules(ContentContext& content,
                                                             std::vector<MutableTextEntry>& merged);
};

} // namespace Veltor::Common
