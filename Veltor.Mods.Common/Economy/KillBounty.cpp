/*
 * Works out what a death is worth, and on the kill pays the killer's owner and floats the amount
 * over the victim. Passenger events keep a list of carried entities with their bounties, which
 * only the displayed total reads; the payment uses the entity's own value. OnKilled runs its
 * checks first, so a refused kill neither shows nor pays anything.
 */
#include "Veltor.Mods.Common/Economy/KillBounty.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Accounts/DescriptorValue.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Effects/FloatingTextEffect.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

ResourceAccount* KillBountyAccountOf(const ParticipantObject* owner) {
    SimEntity* entity = owner != nullptr ? owner->ParticipantEntity() : nullptr;
    return entity != nullptr ? entity->GetOrDefault<ResourceAccount>() : nullptr;
}

// Sums in 32 bits, wrapping as the bounty product does.
int32_t WrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

} // namespace

std::unique_ptr<Object> KillBountyConfig::Create(EntityInitContext&) const {
    return std::make_unique<KillBounty>(this);
}

const TypeInfo& KillBountyConfig::StaticType() {
    using C = KillBountyConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("KillBountyConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("BountyKinds", &C::BountyKinds)
                                      .Field("BountyPercent", &C::BountyPercent)
                                      .Field("ValidRelations", &C::ValidRelations)
                                      .Field("ShowBounty", &C::ShowBounty)
                                      .Creatable();
    return info;
}

int32_t KillBounty::OwnValue(const SimEntity& entity) const {
    // Unsigned factors make an overflow wrap, where signed ones would be undefined behaviour. A
    // value of 1000 at 25 percent gives 250, but 50000000 at 100 percent wraps to 705032704 and
    // gives 7050327.
    const int32_t product = static_cast<int32_t>(static_cast<uint32_t>(DescriptorValue(entity)) *
                                                 static_cast<uint32_t>(Config().BountyPercent));
    return product / 100;
}

int32_t KillBounty::TotalValue(const SimEntity& entity) const {
    int32_t total = OwnValue(entity);
    // A disabled bounty drops out together with everything its own passengers would add, since the
    // recursion goes through it. With 250 here, 50 for a passenger and 10 for one inside that
    // passenger, the total is 310.
    for (const CarriedEntry& entry : carried_)
        for (const KillBounty* bounty : entry.Bounties)
            if (!bounty->IsDisabled()) total = WrappingAdd(total, bounty->TotalValue(*entry.Entity));
    return total;
}

void KillBounty::OnCarriedEntered(SimEntity& passenger) {
    // Removing an earlier entry first keeps a passenger reported twice from counting twice; it
    // then moves to the end of the order.
    OnCarriedLeft(passenger);
    // The shared pointer keeps the passenger alive for as long as the entry holds raw pointers to
    // its bounties.
    CarriedEntry entry{passenger.shared_from_this(), {}};
    for (KillBounty& bounty : passenger.All<KillBounty>()) entry.Bounties.push_back(&bounty);
    carried_.push_back(std::move(entry));
}

void KillBounty::OnCarriedLeft(SimEntity& passenger) {
    std::erase_if(carried_, [&](const CarriedEntry& e) { return e.Entity.get() == &passenger; });
}

void KillBounty::OnKilled(SimEntity& entity, const DamageEvent& event) {
    SimEntity* attacker = event.Attacker;
    if (attacker == nullptr || attacker->Destroyed() || IsDisabled()) return;
    ParticipantObject* killerOwner = attacker->Owner();
    // A killer without an owner counts as an ally. The default mask 3 refuses that; a mask with 4
    // lets it through, but then there is no account to pay and no text is shown.
    const auto relation = static_cast<int32_t>(killerOwner == nullptr ? ParticipantRelation::Ally
                                                                      : killerOwner->StanceToward(entity.Owner()));
    if ((relation & Config().ValidRelations) == 0) return;
    if (!Config().BountyKinds.IsEmpty() && !event.Damage.Kinds().Overlaps(Config().BountyKinds)) return;

    const int32_t shown = TotalValue(entity);
    SimulationWorld& world = entity.World();
    if (Config().ShowBounty && entity.InWorld() && shown != 0 && killerOwner != nullptr &&
        killerOwner->IsAlliedWith(world.ViewingParticipant())) {
        const Int3Position at = entity.CenterPosition();
        const ArgbColor colour = killerOwner->Colour();
        // The task captures copies, so it needs nothing of the victim when it runs at the end of
        // the frame.
        world.AddFrameEndTask([at, colour, shown](SimulationWorld& w) {
            w.AddEffect(std::make_unique<FloatingTextEffect>(at, colour, shown, 30));
        });
    }
    // The carried entities pay their own bounties when they die.
    if (ResourceAccount* account = KillBountyAccountOf(killerOwner)) account->ChangeCash(OwnValue(entity));
}

const TypeInfo& KillBounty::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<KillBounty>("KillBounty")
                                      .Base<ConditionalComponent>()
                                      .Interface<DeathListener>()
                                      .Interface<PassengerListener>();
    return info;
}

} // namespace Veltor::Common
