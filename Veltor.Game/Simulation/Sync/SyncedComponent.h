#pragma once

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

// Marks the components and effects whose synced members enter the world's
// synchronisation hash (the members are chosen by their Synced marks in the
// class's type description).
class SyncedComponent {
public:
    virtual ~SyncedComponent() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SyncedComponent>("SyncedComponent");
        return info;
    }
};

} // namespace Veltor
