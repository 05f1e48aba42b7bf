#pragma once

// A rule lint check of sprite sequences: those of one tile set, or a map's
// own, with the package's default rules. The lint run makes every class of
// the object creator that implements it (with no arguments) and runs it
// once per sequence set; it keeps no state.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>
#include <string_view>

namespace Veltor {
class ContentContext;
class RuleSet;
class SequenceCache;
} // namespace Veltor

namespace Veltor::Common {

class SequenceLintCheck {
public:
    // Takes one complete line per call.
    using Report = std::function<void(std::string_view message)>;

    virtual ~SequenceLintCheck() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SequenceLintCheck>("SequenceLintCheck");
        return info;
    }
    // Reports through the two callbacks (errors first, then warnings) and
    // changes nothing it is handed.
    virtual void Run(const Report& onError, const Report& onWarning, const ContentContext& content,
                     const RuleSet& rules, const SequenceCache& sequences) = 0;
};

} // namespace Veltor::Common
