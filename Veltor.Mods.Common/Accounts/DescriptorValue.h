#pragma once

// The value of an entity's kind: the Value of its descriptor's
// TypeValueOverrideConfig when it has one (even 0), else that of its
// TypeValueConfig, else 0. The first configuration of each kind counts.

#include <cstdint>
#include <optional>

namespace Veltor {
class EntityDescriptor;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

int32_t DescriptorValue(const SimEntity& entity);
// 0 for a null descriptor.
int32_t DescriptorValue(const EntityDescriptor* descriptor);
// The same, but none where the descriptor (or the entity's) has neither
// configuration, so that a value of 0 can be told from no value.
std::optional<int32_t> DescriptorValueIfAny(const SimEntity& entity);
std::optional<int32_t> DescriptorValueIfAny(const EntityDescriptor* descriptor);

} // namespace Veltor::Common
