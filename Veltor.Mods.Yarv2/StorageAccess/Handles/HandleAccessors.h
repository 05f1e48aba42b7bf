#pragma once

// Small reads of a handle's or a request's members that answer whether
// the member is usable, for callers that branch instead of catching.

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/GuardedHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Requests/OperationRecord.h"

#include <cstdint>
#include <memory>

namespace Veltor::Yarv2 {

// The handle's value and generation; true when the value is present and
// the generation is not negative.
bool TryGetTarget(const GuardedHandle& state, std::shared_ptr<const void>& target, int64_t& generation);
// The request's identifier; true when it is not the zero identifier.
bool TryGetId(const OperationRecord& record, StorageId& id);
// The handle's value; ArgumentNullError when the handle or the flag that
// says it is there is missing.
std::shared_ptr<const void> RequireMember(const GuardedHandle* source, bool present);

} // namespace Veltor::Yarv2
