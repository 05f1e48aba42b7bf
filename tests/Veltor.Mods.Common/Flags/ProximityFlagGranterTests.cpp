#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"
#include "Veltor.Mods.Common/Flags/ProximityFlagGranter.h"
#include "Veltor.Mods.Common/Movement/Cells/ProximityTriggers.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"

#include "../Helpers/RulesWorld.h"
#include "FlagFixture.h"
#include "HeardSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace Veltor::Common {
namespace ProximityFlagGranterTests {

using Testing::FlagWorld;

// Reports exactly the entities of the world's circle query that come into
// or leave each trigger when it is moved or resized (or when Refresh says
// others moved); a radius of 0 holds nothing.
class CircleTriggers final : public Object, public ProximityTriggers {
public:
    // Inside is the result of the last report and the base against which the next one is compared.
    struct Trigger {
        Int3Position Position;
        int32_t Range;
        Callback OnEnter, OnExit;
        std::vector<SimEntity*> Inside;
    };

    // Takes the address of the fixture's world pointer, not its value, because that pointer is
    // still null when the factory is registered and is set only after Start.
    explicit CircleTriggers(const SimulationWorld* const* world) : world_(world) {}

    // Reports at once against an empty Inside, so entities already in the circle get onEnter
    // before the caller has received the id. The unnamed fourth argument plays no part here.
    int32_t AddProximityTrigger(Int3Position position, int32_t range, int32_t, Callback onEnter,
                                Callback onExit) override {
        triggers_[next_] = {position, range, std::move(onEnter), std::move(onExit), {}};
        Report(triggers_[next_]);
        return next_++;
    }
    // Position and range are both stored before the one report, so a move combined with a resize
    // yields a single set of exits and entries. An unknown id makes at() throw.
    void UpdateProximityTrigger(int32_t id, Int3Position position, int32_t range, int32_t) override {
        ++Updates;
        Trigger& t = triggers_.at(id);
        t.Position = position;
        t.Range = range;
        Report(t);
    }
    // Drops the trigger without calling OnExit for the entities still inside.
    void RemoveProximityTrigger(int32_t id) override { triggers_.erase(id); }
    void Refresh() {
        for (auto& [id, t] : triggers_) Report(t);
    }
    std::size_t Count() const { return triggers_.size(); }

    // Counts calls to UpdateProximityTrigger only; adding a trigger or calling Refresh leaves it
    // alone. That lets a test see whether a tick touched the trigger at all.
    int Updates = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<CircleTriggers>("AuraTestCircleTriggers").Interface<ProximityTriggers>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Compares the last result with a fresh query. With {a, b} before and {b, c} now, a gets
    // OnExit, then c gets OnEnter, and b hears nothing.
    void Report(Trigger& t) {
        std::vector<SimEntity*> now;
        // A range of 0 skips the query, so a trigger added with that range does not read the world
        // pointer.
        if (t.Range > 0) now = (*world_)->FindEntitiesInCircle(t.Position, t.Range);
        const std::vector<SimEntity*> before = t.Inside;
        // Stored before the callbacks run, so a report started from inside a callback already
        // compares with the new contents. The loops use local copies and are not disturbed by
        // that.
        t.Inside = now;
        for (SimEntity* e : before)
            if (std::find(now.begin(), now.end(), e) == now.end()) t.OnExit(*e);
        for (SimEntity* e : now)
            if (std::find(before.begin(), before.end(), e) == before.end()) t.OnEnter(*e);
    }

    const SimulationWorld* const* world_;
    std::map<int32_t, Trigger> triggers_;
    int32_t next_ = 0;
};

class AuraTest : public ::testing::Test {
protected:
    AuraTest() {
        w.mapSize = 16;
        w.bounds = "1,1,14,14";
        // Has to be registered before Start, so that the world entity carries the part when it is
        // looked up below.
        w.worldParts.push_back([this] { return std::make_unique<CircleTriggers>(&world); });
        w.Start();
        world = &w.World();
        triggers = &w.World().WorldEntity()->Get<CircleTriggers>();
        SoundPlayer::Current()->SetListenerPosition(Int3Position(4096, 4096, 0));
        granterConfig.FlagName = "mark";
        config.FlagName = "mark";
        config.EnableSound = "on.wav";
        config.DisableSound = "off.wav";
    }

    // The aura's own entity, at the centre of the map.
    SimEntity* Source() {
        std::vector<std::unique_ptr<Object>> parts;
        auto aura = std::make_unique<ProximityFlagGranter>(config);
        // The raw pointer is taken before the move, since ownership of the aura then passes to the
        // entity.
        component = aura.get();
        parts.push_back(std::move(aura));
        // The source carries a receiver part as well, so a level of 0 on it shows that it was
        // passed over, not that it had no means of taking the flag.
        parts.push_back(std::make_unique<ExternalFlagGranter>(&granterConfig));
        self = w.Unit(w.viewer, Int3Position(8192, 8192, 0), std::move(parts));
        return self;
    }
    // dx and dy are offsets from the source's position, so they can be compared directly with the
    // trigger range.
    SimEntity* Receiver(ParticipantObject* owner, int32_t dx, int32_t dy) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<ExternalFlagGranter>(&granterConfig));
        return w.Unit(owner, Int3Position(8192 + dx, 8192 + dy, 0), std::move(parts));
    }
    std::size_t SoundsPlayed() const { return sounds.Count(); }

    Testing::HeardSounds sounds{"off.wav", "on.wav"};
    Testing::RulesWorld w;
    const SimulationWorld* world = nullptr;
    CircleTriggers* triggers = nullptr;
    ExternalFlagGranterConfig granterConfig;
    ProximityFlagGranterConfig config;
    ProximityFlagGranter* component = nullptr;
    SimEntity* self = nullptr;
};

// With a range of 3072, the receivers at distances 1024 and 2048 get the flag and the one at 4096
// does not. The enemy is inside the circle too but is held back by its owner's relation.
TEST_F(AuraTest, AlliesInsideGetTheFlagAndAnEnemyOnlyOnceItIsAllied) {
    Source();
    SimEntity* ally = Receiver(w.ally, 1024, 0);
    SimEntity* own = Receiver(w.viewer, 0, 2048);
    SimEntity* enemy = Receiver(w.enemy, -1024, 0);
    SimEntity* far = Receiver(w.ally, 4096, 0);
    EXPECT_EQ(triggers->Count(), 1u);
    EXPECT_EQ(component->TriggerRange(), 0) << "grown on the first tick";

    w.World().Tick();
    EXPECT_EQ(component->TriggerRange(), 3072);
    EXPECT_EQ(FlagWorld::Level(*ally), 1);
    EXPECT_EQ(FlagWorld::Level(*own), 1);
    EXPECT_EQ(FlagWorld::Level(*self), 0) << "not the own entity";
    EXPECT_EQ(FlagWorld::Level(*enemy), 0);
    EXPECT_EQ(FlagWorld::Level(*far), 0);
    EXPECT_EQ(component->Grants().Size(), 2u);

    enemy->SetOwner(w.ally);
    // The enemy has not crossed the circle's edge, so no trigger callback fires for it; Recheck is
    // what makes the granter look at the new owner.
    component->Recheck(*enemy);
    EXPECT_EQ(FlagWorld::Level(*enemy), 1);
    ally->SetOwner(w.enemy);
    component->OnRelationsChanged(*self, *ally);
    EXPECT_EQ(FlagWorld::Level(*ally), 0);
    component->Recheck(*self);
    EXPECT_EQ(FlagWorld::Level(*self), 0) << "relations never make the own entity a receiver";
    component->Recheck(*far);
    EXPECT_EQ(FlagWorld::Level(*far), 0) << "out of range";

    const int updates = triggers->Updates;
    w.World().Tick();
    EXPECT_EQ(triggers->Updates, updates) << "standing still, nothing to update";
    // Moves the source 3072 along x. The far ally at 4096 is now 1024 away, while the own unit at
    // (0, 2048) is now about 3692 away and falls out.
    self->Get<Testing::Spot>().at = Int3Position(8192 + 3072, 8192, 0);
    w.World().Tick();
    EXPECT_EQ(triggers->Updates, updates + 1);
    EXPECT_EQ(FlagWorld::Level(*far), 1) << "the trigger follows the entity";
    EXPECT_EQ(FlagWorld::Level(*own), 0);
}

// The sound and the revocation happen at different moments: the sound as soon as the condition
// fails, the revocation when the next tick runs.
TEST_F(AuraTest, DisablingPlaysItsSoundOnceAndRevokesEveryReceiverOnTheNextTick) {
    Testing::SetCondition(config, "powered");
    Source();
    const int32_t power = self->GrantFlag("powered");
    std::vector<SimEntity*> inside = {Receiver(w.ally, 1024, 0), Receiver(w.viewer, 0, 1024),
                                      Receiver(w.ally, -1024, -1024)};
    w.World().Tick();
    for (SimEntity* r : inside) ASSERT_EQ(FlagWorld::Level(*r), 1);
    // Taken after the enabling tick, so sounds played up to then do not enter the comparison.
    const std::size_t before = SoundsPlayed();

    self->RevokeFlag(power);
    EXPECT_EQ(SoundsPlayed(), before + 1);
    for (SimEntity* r : inside) EXPECT_EQ(FlagWorld::Level(*r), 1) << "until the next tick";
    w.World().Tick();
    for (SimEntity* r : inside) EXPECT_EQ(FlagWorld::Level(*r), 0);
    EXPECT_EQ(component->Grants().Size(), 0u);
    EXPECT_EQ(SoundsPlayed(), before + 1);

    self->GrantFlag("powered");
    w.World().Tick();
    for (SimEntity* r : inside) EXPECT_EQ(FlagWorld::Level(*r), 1) << "granted anew";
}

TEST_F(AuraTest, AReceiverDestroyedInsideKeepsItsEntry) {
    Testing::SetCondition(config, "powered");
    Source();
    const int32_t power = self->GrantFlag("powered");
    SimEntity* doomed = Receiver(w.ally, 1024, 0);
    w.World().Tick();
    ASSERT_EQ(component->Grants().Size(), 1u);
    // Marked destroyed while the aura still counts it as inside; the disabling tick that follows
    // leaves its entry in Grants.
    doomed->SetDestroyed(true);
    self->RevokeFlag(power);
    w.World().Tick();
    EXPECT_EQ(component->Grants().Size(), 1u);
}

// A grant made on an appearance is recorded under the reporter, not under the aura's entity. The
// later exit must revoke with that same source, or the newcomer would keep the flag.
TEST_F(AuraTest, AnAppearanceGrantsFromTheReporterAndTheExitRevokesWithIt) {
    Source();
    SimEntity* reporter = Receiver(w.ally, 2048, 0);
    SimEntity* newcomer = Receiver(w.ally, 0, 0);
    SimEntity* enemy = Receiver(w.enemy, 0, 0);
    component->OnEntityAppeared(*reporter, 7, *enemy);
    component->OnEntityAppeared(*reporter, 7, *newcomer);
    component->OnEntityAppeared(*reporter, 7, *newcomer);
    EXPECT_EQ(FlagWorld::Level(*enemy), 0);
    EXPECT_EQ(FlagWorld::Level(*newcomer), 1) << "one grant only";
    EXPECT_NE(newcomer->Get<ExternalFlagGranter>().PermanentGrants().Find(reporter), nullptr);

    w.World().Tick(); // the trigger grows; the newcomer already holds its grant
    EXPECT_EQ(FlagWorld::Level(*newcomer), 1);
    // The new place is 5808 away on both axes, well beyond 3072. Changing the position alone
    // reports nothing, hence the Refresh that follows.
    newcomer->Get<Testing::Spot>().at = Int3Position(14000, 14000, 0);
    triggers->Refresh();
    EXPECT_EQ(FlagWorld::Level(*newcomer), 0) << "revoked with the source it was granted from";
}

} // namespace ProximityFlagGranterTests
} // namespace Veltor::Common
