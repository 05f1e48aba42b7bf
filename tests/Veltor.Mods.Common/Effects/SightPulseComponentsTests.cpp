/*
 * Tests two components that grant a short look at a place: one when its entity is killed, one when
 * its entity fires a listed weapon. A notice queues a task for the end of the frame, the task adds
 * a TimedRevealEffect, and the effect registers itself as a sight source once it starts.
 * PulseWorld builds the entities and runs the ticks this takes. The tests then ask the viewer's
 * visibility layer whether it holds the effect as a source. Where a test changes a config, it does
 * so before building the entity.
 */
#include "Veltor.Mods.Common/Effects/TimedRevealEffect.h"
#include "Veltor.Mods.Common/Visibility/DestructionSightPulseComponent.h"
#include "Veltor.Mods.Common/Visibility/FiringSightPulseComponent.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

#include "../Combat/ReactionWorld.h"
#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SightPulseComponentsTests {

// The middle of cell (3, 3): 3 * 1024 + 512 = 3584 on both axes. The visibility checks below ask
// for that same cell.
constexpr Int3Position Centre{3 * 1024 + 512, 3 * 1024 + 512, 0};

struct PulseWorld {
    PulseWorld() { w.Start(); }
    // The entity is not killed here. Tests call OnKilled and Destroy themselves, so they can
    // choose the order of the two.
    SimEntity* Dying(ParticipantObject* owner) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<DestructionSightPulseComponent>(destruction));
        return w.Unit(owner, Centre, std::move(parts));
    }
    SimEntity* Firing(ParticipantObject* owner) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<FiringSightPulseComponent>(firing));
        return w.Unit(owner, Centre, std::move(parts));
    }
    // The reveal the frame's tasks placed, once it has started; null when
    // none was placed.
    const TimedRevealEffect* Reveal() {
        w.World().Tick(); // runs the task
        w.World().Tick(); // starts the reveal
        // The world owns the effect, so the returned pointer must not be read through once the
        // reveal has ended.
        for (const auto& effect : w.World().Effects())
            if (const auto* reveal = TypeCast<TimedRevealEffect>(effect.get())) return reveal;
        return nullptr;
    }
    bool Visible(PackedCell cell) {
        // Pending changes are worked in first, so that the answer takes account of a source added
        // or removed since the last resolve.
        w.visibility->ResolveDirtyCells(*w.viewer->ParticipantEntity());
        return w.visibility->IsVisible(cell);
    }
    // A missing reveal and one that does not serve the viewer both give false. A test that must
    // tell them apart checks the pointer itself.
    bool ViewerSees(const TimedRevealEffect* reveal) const {
        return reveal != nullptr && w.visibility->HasSource(reveal);
    }

    Testing::RulesWorld w;
    DestructionSightPulseComponentConfig destruction;
    FiringSightPulseComponentConfig firing;
};

DamageEvent Death(DamageKindSet kinds) {
    DamageEvent event;
    event.Damage = DamageRecord(kinds, 100);
    return event;
}

TEST(DestructionSightPulseTest, ADeathRevealsThePlaceToTheOwnerAndItsRelations) {
    struct Case {
        const char* name;
        std::vector<std::string> qualifying;
        std::vector<std::string> kinds;
        int owner; // 0 the viewer, 1 its ally, 2 its enemy
        // 1 is won and 2 is lost; 0 is neither.
        int32_t outcome;
        bool sees;
    };
    // An empty qualifying list accepts any death, even one without damage kinds. Otherwise a
    // single shared kind is enough: "pulseburn" matches a list that also names "pulseblast".
    const Case cases[] = {
        {"any death, own", {}, {"pulseburn"}, 0, 0, true},
        {"any death, no kinds", {}, {}, 0, 0, true},
        {"any death, ally", {}, {}, 1, 0, true},
        {"any death, enemy", {}, {}, 2, 0, false},
        {"qualifying kind", {"pulseblast", "pulseburn"}, {"pulseburn"}, 0, 0, true},
        {"other kind", {"pulseblast"}, {"pulseburn"}, 0, 0, false},
        {"owner has won", {}, {}, 0, 1, false},
        {"owner has lost", {}, {}, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, so that no source or outcome carries over to the next.
        PulseWorld p;
        p.destruction.DamageTypes = DamageKindSet(c.qualifying);
        ParticipantObject* owners[] = {p.w.viewer, p.w.ally, p.w.enemy};
        owners[c.owner]->SetOutcome(c.outcome);
        SimEntity* unit = p.Dying(owners[c.owner]);
        unit->Get<DestructionSightPulseComponent>().OnKilled(*unit, Death(DamageKindSet(c.kinds)));
        const TimedRevealEffect* reveal = p.Reveal();
        EXPECT_EQ(p.ViewerSees(reveal), c.sees);
        // The viewer sees nothing in this case, so the reveal itself is checked too: it was
        // placed, but for the enemy's side.
        if (c.owner == 2 && c.outcome == 0) {
            EXPECT_NE(reveal, nullptr) << "placed for the enemy";
        }
    }
}

TEST(DestructionSightPulseTest, TheRevealIsPlacedAtTheEndOfTheFrameAndLastsItsDuration) {
    PulseWorld p;
    p.destruction.Duration = 3;
    SimEntity* unit = p.Dying(p.w.viewer);
    unit->Get<DestructionSightPulseComponent>().OnKilled(*unit, Death({}));
    EXPECT_TRUE(p.w.World().Effects().empty()) << "not during the notice";
    const TimedRevealEffect* reveal = p.Reveal();
    ASSERT_NE(reveal, nullptr);
    EXPECT_TRUE(p.Visible(PackedCell(3, 3, 0)));
    // Reveal() has already used one tick to place the effect and one to start it. Three more ticks
    // use up the duration of 3.
    for (int tick = 0; tick < 3; ++tick) p.w.World().Tick();
    EXPECT_TRUE(p.w.World().Effects().empty());
}

TEST(DestructionSightPulseTest, AnEntityDisposedBeforeTheTaskRunsOrOutOfTheWorldRevealsNothing) {
    PulseWorld p;
    SimEntity* disposed = p.Dying(p.w.viewer);
    disposed->Destroy(); // its removal is queued before the reveal's task
    disposed->Get<DestructionSightPulseComponent>().OnKilled(*disposed, Death({}));
    EXPECT_EQ(p.Reveal(), nullptr);

    // A death destroys its entity right after the notices: the removal runs
    // after the reveal's task, so the reveal comes.
    PulseWorld q;
    SimEntity* killed = q.Dying(q.w.viewer);
    killed->Get<DestructionSightPulseComponent>().OnKilled(*killed, Death({}));
    killed->Destroy();
    EXPECT_TRUE(q.ViewerSees(q.Reveal()));

    // This entity is taken out of the world without being destroyed, the other way for a death to
    // reveal nothing. The first world can be used again because no reveal was placed in it.
    SimEntity* away = p.Dying(p.w.viewer);
    p.w.World().RemoveEntity(*away);
    away->Get<DestructionSightPulseComponent>().OnKilled(*away, Death({}));
    EXPECT_EQ(p.Reveal(), nullptr);
}

TEST(FiringSightPulseTest, FiringAListedWeaponRevealsTheFirerToTheTargetsOwner) {
    struct Case {
        const char* name;
        int target; // 0 the viewer's unit, 1 terrain, 2 an image of a live unit, 3 of a dead one
        const char* weapon;
        int32_t outcome;
        bool sees;
    };
    // The viewer owns the target and the enemy fires, so a reveal is due to the viewer. Terrain
    // has no owner to receive one, and an image counts for its unit as long as that unit lives.
    const Case cases[] = {
        {"unit, listed weapon", 0, FiringSightPulseComponentConfig::DefaultWeaponA, 0, true},
        {"unit, second listed weapon", 0, FiringSightPulseComponentConfig::DefaultWeaponB, 0, true},
        {"unit, unlisted weapon", 0, "pulsecannon", 0, false},
        {"terrain", 1, FiringSightPulseComponentConfig::DefaultWeaponA, 0, false},
        {"image of a live unit", 2, FiringSightPulseComponentConfig::DefaultWeaponA, 0, true},
        {"image of a dead unit", 3, FiringSightPulseComponentConfig::DefaultWeaponA, 0, false},
        {"target owner has lost", 0, FiringSightPulseComponentConfig::DefaultWeaponA, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PulseWorld p;
        SimEntity* firer = p.Firing(p.w.enemy);
        // 5 * 1024 lies on the edge where cell (5, 5) begins, the cell that the image and the
        // explored area below also use.
        SimEntity* victim = p.w.Unit(p.w.viewer, {5 * 1024, 5 * 1024, 0});
        // Keeps the object in memory after Destroy, so that in the dead unit's case the component
        // meets a destroyed unit and not a freed one.
        std::shared_ptr<SimEntity> held = victim->shared_from_this();
        p.w.viewer->SetOutcome(c.outcome);
        const ProjectedMapCoord cells[] = {{5, 5}};
        CommandTarget target = CommandTarget::Entity(held);
        if (c.target == 1) target = CommandTarget::Position({5 * 1024, 5 * 1024, 0});
        if (c.target >= 2) {
            // An image is taken of what the viewer has explored.
            int eye = 0;
            const MapCoord seen[] = {{5, 5}};
            // The address of eye serves as the key of a passing source. Resolving while it is
            // present makes the cell explored. The source has to be removed before eye goes out of
            // scope, or the layer would keep a dangling key.
            p.w.visibility->AddSource(&eye, VisionSourceKind::Vision, seen);
            p.w.visibility->ResolveDirtyCells(*p.w.viewer->ParticipantEntity());
            p.w.visibility->RemoveSource(&eye);
            auto image = std::make_shared<FrozenImage>(held, nullptr, cells, *p.w.viewer, false);
            image->Refresh();
            target = CommandTarget::Frozen(image);
        }
        // The image is taken while the unit still lives. Destroying the unit afterwards and
        // ticking once leaves an image whose unit is dead.
        if (c.target == 3) {
            victim->Destroy();
            p.w.World().Tick();
        }
        firer->Get<FiringSightPulseComponent>().OnFiring(*firer, target, c.weapon);
        const TimedRevealEffect* reveal = p.Reveal();
        EXPECT_EQ(p.ViewerSees(reveal), c.sees);
        if (c.sees) {
            // The reveal lies at the firer in cell (3, 3), not at the target in cell (5, 5).
            EXPECT_TRUE(p.Visible(PackedCell(3, 3, 0))) << "around the firer";
        }
    }
}

TEST(SightPulseRulesTest, ANegativeDurationIsRefusedWhenTheRulesAreLoaded) {
    // Zero is the lowest duration the rules accept.
    for (int32_t duration : {-1, 0, 25}) {
        auto destruction = std::make_shared<DestructionSightPulseComponentConfig>();
        destruction->Duration = duration;
        auto firing = std::make_shared<FiringSightPulseComponentConfig>();
        firing->Duration = duration;
        if (duration < 0) {
            // Each config is loaded alone, so that an error from one cannot hide a missing check
            // in the other.
            EXPECT_THROW(Testing::RulesWithWeapons({}, {destruction}), ContentError);
            EXPECT_THROW(Testing::RulesWithWeapons({}, {firing}), ContentError);
        } else {
            EXPECT_NO_THROW(Testing::RulesWithWeapons({}, {destruction, firing})) << duration;
        }
    }
}

// The stance between two participants may change while a reveal runs:
// ending it must reach whoever received it.
TEST(SightPulseRulesTest, TheRevealEndsForAParticipantWhoseStanceChangedMeanwhile) {
    Testing::RulesWorld w;
    w.Start();
    auto made = std::make_unique<TimedRevealEffect>(Centre, 1536, VisionSourceKind::Vision, *w.ally, 4, 0, 2);
    const TimedRevealEffect* reveal = made.get();
    w.World().AddEffect(std::move(made));
    // The effect was added directly, without a component's task, so one tick is enough to start
    // it.
    w.World().Tick();
    ASSERT_TRUE(w.visibility->HasSource(reveal));
    // The viewer got the source through its alliance with the effect's owner. If the end looked up
    // the stances afresh, it would pass the viewer over and the source would stay in its layer.
    w.ally->SetAlliedMask(0); // the ally turns neutral toward the viewer
    w.World().Tick();
    w.World().Tick();
    // The effect may be gone by now; its address is used here as a key and is not read through.
    EXPECT_FALSE(w.visibility->HasSource(reveal));
}

} // namespace SightPulseComponentsTests
} // namespace Veltor::Common
