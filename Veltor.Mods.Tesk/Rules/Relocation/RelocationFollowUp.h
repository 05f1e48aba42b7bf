#pragma once

// What an entity on whose behalf others are relocated does with them once
// they have arrived or have been unloaded: the moved entity (or passenger),
// the source itself, and the two objects the relocation carried along (each
// may be null). A source without one does nothing further.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class Object;
class SimEntity;
}

namespace Veltor::Tesk {

class RelocationFollowUp {
public:
    virtual ~RelocationFollowUp() = default;
    virtual void FollowUp(SimEntity& entity, SimEntity& source, Object* first, Object* second) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RelocationFollowUp>("RelocationFollowUp");
        return info;
    }
};

// The source's follow-up with the entity and the two objects; nothing
// without a source or when the source has no follow-up.
void RunRelocationFollowUp(SimEntity& entity, SimEntity* source, Object* first, Object* second);

} // namespace Veltor::Tesk
