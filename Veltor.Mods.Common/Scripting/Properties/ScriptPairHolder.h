#pragma once

// Two script values kept together, in the order given, for scripts to hand
// around as one.

#include "Veltor.Game/Scripting/ScriptValue.h"

#include <utility>

namespace Veltor::Common {

class ScriptPairHolder {
public:
    ScriptPairHolder(ScriptValue first, ScriptValue second) : first_(std::move(first)), second_(std::move(second)) {}

    const ScriptValue& First() const noexcept { return first_; }
    const ScriptValue& Second() const noexcept { return second_; }

private:
    ScriptValue first_;
    ScriptValue second_;
};

} // namespace Veltor::Common
