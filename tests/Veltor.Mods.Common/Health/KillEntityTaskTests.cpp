/*
 * Checks that a queued kill waits for the end of the frame, credits the given killer, and does
 * nothing to an entity that is already dead. KillRecorder sits on the victim and writes down the
 * attacker of each death.
 */
#include "Veltor.Mods.Common/Health/KillEntityTask.h"

#include "Veltor.Mods.Common/Interfaces/KilledListener.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace KillEntityTaskTests {

class KillRecorder final : public Object, public KilledListener {
public:
    explicit KillRecorder(std::vector<SimEntity*>& killers) : killers_(&killers) {}
    void Killed(SimEntity&, SimEntity* attacker) override { killers_->push_back(attacker); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<KillRecorder>("KillTaskRecorder").Interface<KilledListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Points at the test's own list, because the recorder itself is handed over to the victim.
    std::vector<SimEntity*>* killers_;
};

TEST(KillEntityTaskTests, TheEntityDiesAtTheEndOfTheFrameCreditingTheKiller) {
    Testing::RulesWorld w;
    w.Start();
    std::vector<SimEntity*> killers;
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<KillRecorder>(killers));
    SimEntity* victim = w.Unit(w.viewer, Int3Position(2048, 2048, 0), std::move(parts));
    SimEntity* killer = w.Unit(w.enemy, Int3Position(3072, 2048, 0));

    DamageEvent blow;
    blow.Attacker = killer;
    w.World().AddFrameEndTask(KillEntityTask(*victim, killer, blow));
    // Queuing alone has no effect: the task runs within the Tick() below.
    EXPECT_TRUE(killers.empty());
    w.World().Tick();
    EXPECT_EQ(killers, std::vector<SimEntity*>{killer});
    EXPECT_TRUE(victim->IsDead());

    // Once dead, a second kill does nothing.
    KillEntityTask(*victim, killer, blow)(w.World());
    EXPECT_EQ(killers.size(), 1u);
}

} // namespace KillEntityTaskTests
} // namespace Veltor::Common
