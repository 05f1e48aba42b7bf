/*
 * Filters entities by a shared test that rejects what it accepts, and by identity with the held
 * one.
 */
#include "Veltor.Mods.Tesk/Rules/ExcludeHeldEntity.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Tesk {

ExcludeHeldEntity::ExcludeHeldEntity(const SimEntity* held, SharedTest sharedTest)
    : held_(held), sharedTest_(std::move(sharedTest)) {
    if (!sharedTest_) throw ArgumentNullError("sharedTest");
}

bool ExcludeHeldEntity::operator()(const SimEntity* entity) const {
    if (entity == nullptr) throw NullReferenceError();
    // The shared test runs first, so it is called for the held entity too.
    if (sharedTest_(*entity)) return false;
    return entity != held_;
}

} // namespace Veltor::Tesk
