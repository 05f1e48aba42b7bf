/*
 * Lets a script inspect and change the hold of one entity. The constructor looks the hold up once
 * and refuses an entity without one, so the other methods use the stored pointer without a check.
 * Loading and unloading work on the hold inside the script's own call, while QueueUnload only
 * hands an action to the carrier. StaticType describes all of this to the script binding,
 * including which arguments may be left out.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Transport/CargoGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Scripting/Properties/ScriptTarget.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHold.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHoldConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/UnloadCargoAction.h"

#include <fmt/format.h>

namespace Veltor::Common {
namespace {

// Walks the whole chain, because a finished action can still be linked in: Done followed by one in
// another state is busy, Done followed by Done is idle. An entity with no actions is idle too.
bool IsIdle(const SimEntity& entity) {
    for (auto action = entity.ActionHead(); action != nullptr; action = action->Next())
        if (action->State() != EntityActionState::Done) return false;
    return true;
}

} // namespace

CargoGroup::CargoGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), hold_(self.GetOrDefault<CargoHold>()) {
    if (hold_ == nullptr) throw NullReferenceError(self.ToString() + " has no cargo hold.");
}

std::unique_ptr<CargoGroup> CargoGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<CargoGroup>(context, self);
}

std::vector<SimEntity*> CargoGroup::Passengers() const {
    std::vector<SimEntity*> aboard;
    aboard.reserve(hold_->Contents().size());
    // The list holds plain pointers taken at this moment. It owns nothing and does not follow
    // later loading or unloading.
    for (const std::shared_ptr<SimEntity>& passenger : hold_->Contents()) aboard.push_back(passenger.get());
    return aboard;
}

bool CargoGroup::HasPassengers() const { return !hold_->IsEmpty(); }

int32_t CargoGroup::PassengerCount() const { return hold_->PassengerCount(); }

void CargoGroup::LoadPassenger(SimEntity* subject) {
    // Every check runs before the hold is touched, so a refused call leaves both entities as they
    // were.
    SimEntity& passenger = RequireScriptTarget(subject, "passenger");
    SimEntity& self = Self();
    if (&passenger == &self) throw ScriptError(fmt::format("{} cannot be loaded into itself.", self.ToString()));
    // Aboard a carrier (or gone) means out of the world: a second hold
    // would hold it twice.
    if (!passenger.InWorld() || passenger.Destroyed())
        throw ScriptError(fmt::format("{} is not in the world, so it cannot be loaded.", passenger.ToString()));
    if (!IsIdle(passenger))
        throw ScriptError(fmt::format("{} must be idle to be loaded into {}.", passenger.ToString(), self.ToString()));
    // Both steps belong together: the InWorld check above tells loaded entities from free ones
    // only because a loaded one is also taken out of the world.
    hold_->Load(passenger);
    self.World().RemoveEntity(passenger);
}

SimEntity* CargoGroup::UnloadPassenger(SimEntity* passenger) { return hold_->UnloadOne(passenger).get(); }

void CargoGroup::QueueUnload(std::optional<PackedCell> cell, int32_t range) {
    SimEntity& self = Self();
    // Turns cells into world units at 1024 to a cell, so a range of 3 becomes 3072. The range must
    // stay below 2097152 for the product to fit in 32 bits.
    const WorldLength reach(range << 10);
    // Only the branch with a cell reads the world's map, to build the target. Without a cell the
    // action gets no target at all.
    if (cell)
        self.QueueAction(true, std::make_shared<UnloadCargoAction>(
                                   self, CommandTarget::Cell(*self.World().Map(), *cell, 0), reach, true));
    else
        self.QueueAction(true, std::make_shared<UnloadCargoAction>(self, reach, true));
}

const TypeInfo& CargoGroup::StaticType() {
    using T = CargoGroup;
    // Built on the first call and shared by later ones. UnloadPassenger may be called without an
    // argument, which passes null and leaves the choice to the hold. QueueUnload has a default for
    // the cell but none for the range.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("CargoGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"Passengers", "The passengers in its hold."})
            .Marker(FieldDocumentationText{"HasPassengers", "Whether it carries passengers."})
            .Marker(FieldDocumentationText{"PassengerCount", "How many passengers it carries."})
            .Marker(FieldDocumentationText{"LoadPassenger", "Takes the entity into its hold at once."})
            .Marker(FieldDocumentationText{"UnloadPassenger",
                                           "Takes the passenger (or the next one) out of its hold; gives it."})
            .Marker(FieldDocumentationText{
                "QueueUnload", "Unloads its passengers within range of the cell, or where it stands without one."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<CargoHoldConfig>())
            .Property("Passengers", &T::Passengers)
            .Property("HasPassengers", &T::HasPassengers)
            .Property("PassengerCount", &T::PassengerCount)
            .Method("LoadPassenger", &T::LoadPassenger, {Param("passenger")})
            .Method("UnloadPassenger", &T::UnloadPassenger, {Param("passenger", static_cast<SimEntity*>(nullptr))})
            .Method("QueueUnload", &T::QueueUnload, {Param("cell", std::optional<PackedCell>()), Param("range")});
    return info;
}

} // namespace Veltor::Common
