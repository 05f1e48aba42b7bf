/*
 * Alerts the viewing participant when it discovers an entity, and builds and describes the rules
 * for doing so. OnDiscovered filters first, then gives the notice, and adds a ping only when the
 * rules ask for one. LooksHostile supplies the relation test, and HighlightList keeps the result
 * of its lookup for later pings. No clock is involved, so repeated discoveries are not held back
 * here.
 */
#include "Veltor.Mods.Common/Notifiers/DiscoveryAlert.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Notices/NoticeOutputs.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"

namespace Veltor::Common {

namespace {

// Seen from the participant's own entity, so that owner overrides count;
// a participant without one goes by its plain relation.
bool LooksHostile(const SimEntity& entity, const ParticipantObject& participant) {
    const SimEntity* own = participant.ParticipantEntity();
    // An own entity without an owner cannot stand for the participant either, so that case also
    // falls through to the plain relation.
    if (own != nullptr && own->Owner() != nullptr) return AppearsHostileTo(entity, *own);
    return participant.StanceToward(entity.Owner()) == ParticipantRelation::Enemy;
}

} // namespace

std::unique_ptr<Object> DiscoveryAlertConfig::Create(EntityInitContext&) const {
    return std::make_unique<DiscoveryAlert>(*this);
}

const TypeInfo& DiscoveryAlertConfig::StaticType() {
    using C = DiscoveryAlertConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("DiscoveryAlertConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Notification", &C::Notification)
                                      .Field("TextLine", &C::TextLine)
                                      .Field("RadarPing", &C::RadarPing)
                                      .Field("AlertFriendly", &C::AlertFriendly)
                                      .Creatable();
    return info;
}

// The optional tells "not looked up yet" from "looked up and found null", so a world without a
// list is asked only once. Without RadarPing the lookup is not made at all.
TimedHighlightList* DiscoveryAlert::HighlightList(const SimEntity& entity) {
    if (!highlights_.has_value()) highlights_ = WorldHighlights(entity.World());
    return *highlights_;
}

void DiscoveryAlert::OnDiscovered(SimEntity& discovered, ParticipantObject& discoverer, bool allowed) {
    if (!allowed) return;
    SimulationWorld& world = discovered.World();
    // Identity is compared, not alliance: a discovery by an ally of the viewer gives no alert.
    if (&discoverer != world.ViewingParticipant()) return;
    // AlertFriendly is tested first, so the relation is not worked out when it cannot matter.
    if (!config_->AlertFriendly && !LooksHostile(discovered, discoverer)) return;
    GiveNotice(world, discoverer, config_->Notification, discoverer.FactionName(), config_->TextLine);
    if (!config_->RadarPing) return;
    if (TimedHighlightList* highlights = HighlightList(discovered))
        highlights->Add([] { return true; }, discovered.CenterPosition(), PingColour, PingDuration);
}

const TypeInfo& DiscoveryAlert::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DiscoveryAlert>("DiscoveryAlert").Interface<DiscoveryObserver>();
    return info;
}

} // namespace Veltor::Common
