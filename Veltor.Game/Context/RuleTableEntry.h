#pragma once

// An entry of a rule table kept as it was read, for tables whose items no
// maker types: its key and node, with its source location.

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor {

class RuleTableEntry final : public Object {
public:
    explicit RuleTableEntry(TextEntry entry) : entry_(std::move(entry)) {}
    const TextEntry& Entry() const noexcept { return entry_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    TextEntry entry_;
};

} // namespace Veltor
