#pragma once

// An action that shows lines from its entity to what it aims at. Each call
// of TargetLineNodes is a fresh one-shot lazy sequence that reads the action
// as it is stepped, so an action that changes its target before the first
// step lists the new one.

#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineNode.h"

#include <memory>

namespace Veltor {
class EntityAction;
class SimEntity;
}

namespace Veltor::Common {

class TargetLineSource {
public:
    virtual ~TargetLineSource() = default;
    virtual Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TargetLineSource>("TargetLineSource");
        return info;
    }
};

// The target lines of any action (none for an action that shows none); the
// sequence keeps the action alive while it runs. Null gives none.
Generator<TargetLineNode> TargetLineNodesOf(std::shared_ptr<const EntityAction> action, const SimEntity& entity);

} // namespace Veltor::Common
