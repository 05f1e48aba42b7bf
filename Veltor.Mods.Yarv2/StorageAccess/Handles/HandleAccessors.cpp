#include "Veltor.Mods.Yarv2/StorageAccess/Handles/HandleAccessors.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

bool TryGetTarget(const GuardedHandle& state, std::shared_ptr<const void>& target, int32_t& number) {
    target = state.Value();
    number = state.Number();
    return target != nullptr && number >= 0;
}

bool TryGetId(const OperationRecord& record, StorageId& id) {
    id = record.Id();
    return !id.IsZero();
}

const std::shared_ptr<const void>& RequireMember(const GuardedHandle* source, bool present) {
    if (!present || !source) throw ArgumentNullError("source");
    return source->Value();
}

} // namespace Veltor::Yarv2
