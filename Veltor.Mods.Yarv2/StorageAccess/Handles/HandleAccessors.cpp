#include "Veltor.Mods.Yarv2/StorageAccess/Handles/HandleAccessors.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

bool TryGetTarget(const GuardedHandle& state, std::shared_ptr<const void>& target, int64_t& generation) {
    target = state.Value();
    generation = state.Generation();
    return target != nullptr && generation >= 0;
}

bool TryGetId(const OperationRecord& record, StorageId& id) {
    id = record.Id();
    return !id.IsZero();
}

std::shared_ptr<const void> RequireMember(const GuardedHandle* source, bool present) {
    if (!present || !source) throw ArgumentNullError("source");
    return source->Value();
}

} // namespace Veltor::Yarv2
