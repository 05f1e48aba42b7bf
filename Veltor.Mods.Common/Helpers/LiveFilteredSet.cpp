/*
 * Keeps filtered entity lists in step with a world. The constructor subscribes to the world's
 * added and removed events and takes the starting items; the handlers then change a vector, which
 * holds the order, and a set, which answers membership, together. The owned-kind set gathers its
 * start in a static function, because its own fields do not exist yet while the base is built, and
 * Accepts later applies the same test to newcomers.
 */
#include "Veltor.Mods.Common/Helpers/LiveFilteredSet.h"

#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

LiveFilteredSet::LiveFilteredSet(SimulationWorld* source, std::span<SimEntity* const> startingItems) : source_(source) {
    if (source_ == nullptr) throw NullReferenceError("A live filtered set needs a source.");
    // The handlers call the virtual test only once the derived set is built:
    // notices arrive on the simulation thread, never during construction.
    addedId_ = source_->EntityAdded().Add([this](SimEntity& e) { OnItemAdded(e); });
    removedId_ = source_->EntityRemoved().Add([this](SimEntity& e) { OnItemRemoved(e); });
    subscribed_ = true;
    // Null entries and repeats are skipped. Accepts is not asked here, since a virtual call from
    // this constructor cannot reach the derived class.
    for (SimEntity* e : startingItems)
        if (e != nullptr && members_.insert(e).second) items_.push_back(e);
}

// The derived part is already gone here, so this runs the base Dispose even if a derived class
// overrides it.
LiveFilteredSet::~LiveFilteredSet() { Dispose(true); }

std::vector<SimEntity*> LiveFilteredSet::WorldEntities(const SimulationWorld& world) {
    std::vector<SimEntity*> all;
    for (const auto& [id, entity] : world.EntitiesById()) all.push_back(entity.get());
    return all;
}

bool LiveFilteredSet::OnItemAdded(SimEntity& item) {
    if (!Accepts(item)) return false;
    if (!members_.insert(&item).second) return false;
    items_.push_back(&item);
    return true;
}

bool LiveFilteredSet::OnItemRemoved(SimEntity& item) {
    // An item that never joined ends here, which spares the linear search of the vector.
    if (members_.erase(&item) == 0) return false;
    std::erase(items_, &item);
    return true;
}

void LiveFilteredSet::Dispose(bool disposing) {
    // The flag makes a second call do nothing, as when the destructor follows an explicit Dispose.
    if (!disposing || !subscribed_) return;
    // The handlers captured this, so they must leave the events before the set is destroyed.
    source_->EntityAdded().Remove(addedId_);
    source_->EntityRemoved().Remove(removedId_);
    subscribed_ = false;
}

std::set<std::string> KindNameSet(std::span<const std::string> kindNames) {
    std::set<std::string> names;
    for (const std::string& n : kindNames) names.insert(AsciiLowerCase(n));
    return names;
}

bool IsNamedKind(const SimEntity& entity, const std::set<std::string>& names) {
    // The names were lower-cased by KindNameSet but the descriptor name is compared as it stands,
    // so only a lower-case descriptor name can match.
    return names.contains(entity.DescriptorName());
}

OwnedKindSet::OwnedKindSet(SimulationWorld& world, std::span<const std::string> kindNames,
                           const ParticipantObject* participant)
    : LiveFilteredSet(&world, Start(world, KindNameSet(kindNames), participant)), names_(KindNameSet(kindNames)),
      participant_(participant) {}

std::vector<SimEntity*> OwnedKindSet::Start(SimulationWorld& world, const std::set<std::string>& names,
                                            const ParticipantObject* participant) {
    std::vector<SimEntity*> start;
    for (SimEntity* e : WorldEntities(world))
        if (e->Owner() == participant && IsNamedKind(*e, names)) start.push_back(e);
    return start;
}

bool OwnedKindSet::Accepts(const SimEntity& item) const {
    return item.Owner() == participant_ && IsNamedKind(item, names_);
}

} // namespace Veltor::Common
