#pragma once

// What a migration rule implements besides MigrationRule to see the merged sequence definitions, before the sequence pass:
// a copy made for the rule, so editing it changes no file.

#include "Veltor.Game/Support/Collections/Generator.h"

#include <string>
#include <vector>

namespace Veltor {
class ContentContext;
struct MutableTextEntry;
} // namespace Veltor

namespace Veltor::Common {

class ResolvedSequencesHook {
public:
    virtual ~ResolvedSequencesHook() = default;

    virtual Generator<std::string> BeforeResolvedSequences(ContentContext& content,
                                                           std::vector<MutableTextEntry>& merged);
};

} // namespace Veltor::Common
