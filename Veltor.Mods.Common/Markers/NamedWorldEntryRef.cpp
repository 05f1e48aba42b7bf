/*
 * Resolves a reference to a world entry, either at once or through a function that remembers the
 * result, and builds references from loosely typed values.
 */
#include "Veltor.Mods.Common/Markers/NamedWorldEntryRef.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Markers/NamedWorldEntries.h"

#include <fmt/format.h>

namespace Veltor::Common {

std::shared_ptr<Object> NamedWorldEntryRef::Resolve(const SimulationWorld& world) const {
    if (entry_ != nullptr) return entry_;
    const SimEntity* own = world.WorldEntity();
    if (own == nullptr) throw NullReferenceError("The world has no entity of its own.");
    const NamedWorldEntries* registry = own->GetOrDefault<NamedWorldEntries>();
    const NamedWorldEntries::Table* table = registry == nullptr ? nullptr : registry->Entries();
    if (table == nullptr) throw NullReferenceError("The world keeps no named entries.");
    // Tested after the registry, so a nameless reference in a world without a table reports the
    // missing table first.
    if (!name_) throw NullReferenceError("The reference names no entry.");
    const std::shared_ptr<Object>* found = table->Find(*name_);
    if (found == nullptr) throw KeyNotFoundError(fmt::format("The world has no entry named '{}'.", *name_));
    return *found;
}

std::function<std::shared_ptr<Object>()> NamedWorldEntryRef::ResolveLazily(const SimulationWorld& world) const {
    // The holder is shared, so copies of the returned function use one cached entry. A null result
    // is not remembered and is looked up again.
    auto cached = std::make_shared<std::shared_ptr<Object>>();
    // The reference is copied in, but the world is captured by reference and must outlive any call
    // that still has to resolve.
    return [self = *this, &world, cached]() {
        if (*cached == nullptr) *cached = self.Resolve(world);
        return *cached;
    };
}

NamedWorldEntryRef NamedWorldEntryRef::ConvertFrom(const std::any& value) {
    if (const std::string* text = std::any_cast<std::string>(&value)) return FromName(*text);
    if (const std::string_view* view = std::any_cast<std::string_view>(&value)) return FromName(std::string(*view));
    return NamedWorldEntryRef();
}

} // namespace Veltor::Common
