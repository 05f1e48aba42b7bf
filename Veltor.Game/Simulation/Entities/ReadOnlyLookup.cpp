/*
 * Copies a descriptor table once, sharing the descriptors themselves, and answers from that copy.
 * The throwing indexer builds on TryGetValue, and GetBuiltIn builds on the indexer in turn.
 */
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"

#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

ReadOnlyLookup::ReadOnlyLookup(const Table& descriptors) {
    table_.Reserve(descriptors.Count());
    for (const auto& [name, descriptor] : descriptors) {
        // With nulls refused here, a null from TryGetValue can only mean an absent name, and
        // Values holds no null.
        if (descriptor == nullptr) throw ArgumentNullError("descriptors");
        table_.Add(name, descriptor);
    }
}

const EntityDescriptor* ReadOnlyLookup::TryGetValue(const std::string& name) const {
    const std::shared_ptr<const EntityDescriptor>* found = table_.Find(name);
    return found == nullptr ? nullptr : found->get();
}

const EntityDescriptor& ReadOnlyLookup::operator[](const std::string& name) const {
    const EntityDescriptor* found = TryGetValue(name);
    if (found == nullptr) throw KeyNotFoundError(fmt::format("The rules define no entity descriptor '{}'.", name));
    return *found;
}

const EntityDescriptor& ReadOnlyLookup::GetBuiltIn(DescriptorName name) const {
    // Without the lower-casing, a name with capitals would miss its lower-case key and end in
    // KeyNotFoundError.
    return (*this)[AsciiLowerCase(DescriptorNameText(name))];
}

std::vector<std::string> ReadOnlyLookup::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [name, descriptor] : table_) keys.push_back(name);
    return keys;
}

std::vector<const EntityDescriptor*> ReadOnlyLookup::Values() const {
    std::vector<const EntityDescriptor*> values;
    for (const auto& [name, descriptor] : table_) values.push_back(descriptor.get());
    return values;
}

} // namespace Veltor
