#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/GuardedResourceSlot.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/GuardedResource.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

std::shared_ptr<GuardedResource> GuardedResourceSlot::TakeOnce() {
    std::shared_ptr<GuardedResource> taken = resource_.exchange(nullptr);
    if (!taken) throw InvalidOperationError("The reply's resource was taken already.");
    return taken;
}

void GuardedResourceSlot::TakeAndDispose() {
    if (std::shared_ptr<GuardedResource> taken = resource_.exchange(nullptr)) taken->Dispose();
}

} // namespace Veltor::Yarv2
