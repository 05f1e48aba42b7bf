#include "Veltor.Game/Simulation/SyncHashFunctions.h"

#include "Veltor.Game/Support/Object.h"

#include <map>
#include <memory>

namespace Veltor {

const SyncHashFunction& SyncHashFunctions::ForObject(const Object& object) {
    // Keyed by the class's description, which lives for the process; the map
    // is only searched, never walked.
    static std::map<const TypeInfo*, std::unique_ptr<SyncHashFunction>> cache;
    const TypeInfo& type = object.Type();
    std::unique_ptr<SyncHashFunction>& slot = cache[&type];
    if (slot == nullptr) slot = std::make_unique<SyncHashFunction>(type);
    return *slot;
}

int32_t SyncHashOf(const Object& object) { return SyncHashFunctions::ForObject(object)(object); }

} // namespace Veltor
