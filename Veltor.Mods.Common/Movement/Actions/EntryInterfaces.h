#pragma once

// The components an entering entity deals with: the target's entry
// acceptors, which may refuse it and hear of the entry, and the entering
// entity's own listeners.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <array>
#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class EntryAcceptor {
public:
    virtual ~EntryAcceptor() = default;
    virtual bool AcceptsEntry(const SimEntity& target, const SimEntity& entering) const = 0;
    virtual void Entered(SimEntity& target, SimEntity& entering, const std::array<int32_t, 3>& values) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EntryAcceptor>("EntryAcceptor");
        return info;
    }
};

class EntryMadeListener {
public:
    virtual ~EntryMadeListener() = default;
    virtual void EntryMade(SimEntity& entering) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EntryMadeListener>("EntryMadeListener");
        return info;
    }
};

} // namespace Veltor::Common
