#pragma once

// A rule lint check of a rule set: the package's default rules, or the
// rules of a map that brings its own definitions. The lint run makes every
// class of the object creator that implements it (with no arguments) and
// runs it once per rule set; it keeps no state.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>
#include <string_view>

namespace Veltor {
class ContentContext;
class RuleSet;
} // namespace Veltor

namespace Veltor::Common {

class RulesLintCheck {
public:
    // Takes one complete line per call.
    using Report = std::function<void(std::string_view message)>;

    virtual ~RulesLintCheck() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RulesLintCheck>("RulesLintCheck");
        return info;
    }
    // Reports through the two callbacks (errors first, then warnings) and
    // changes nothing it is handed.
    virtual void Run(const Report& onError, const Report& onWarning, const ContentContext& content,
                     const RuleSet& rules) = 0;
};

} // namespace Veltor::Common
