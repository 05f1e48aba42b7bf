/*
 * Runs the static selection helpers of AiProductionSelections on small hand-made inputs and
 * compares results exactly, including their order. Stub producers and candidates return the answer
 * given to their constructors, so those checks need no world. Only the living-entity check starts
 * a rules world, because it needs real entities carrying a component that can report death.
 */
#include "Veltor.Mods.Common/AI/Modules/AiProductionSelections.h"

#include "Veltor.Game/Simulation/Components/HealthSource.h"

#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace AiProductionSelectionsTests {

using Testing::RulesWorld;

class Busy final : public AiProducer {
public:
    explicit Busy(bool busy) : busy_(busy) {}
    bool IsBusy() const override { return busy_; }

private:
    bool busy_;
};

class Setting final : public AiProductionCandidate {
public:
    Setting(std::string type, std::string value) : AiProductionCandidate(std::move(type)), value_(std::move(value)) {}
    std::string Value() const override { return value_; }

private:
    std::string value_;
};

// Death is a plain public flag here and ApplyDamage does nothing, so a test kills the unit by
// setting dead and no damage rules take part.
class Mortal final : public Object, public HealthSource {
public:
    bool IsDead() const override { return dead; }
    int32_t DamageState() const override { return 1; }
    void ApplyDamage(SimEntity&, SimEntity*, const DamageRecord&, bool) override {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Mortal>("AiProductionTestMortal").Interface<HealthSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool dead = false;
};

TEST(AiProductionSelectionsTest, OnlyLivingEntitiesCount) {
    RulesWorld w;
    w.Start();
    std::vector<SimEntity*> units;
    for (int i = 0; i < 3; ++i) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Mortal>());
        units.push_back(w.Unit(w.enemy, Int3Position(2048, 2048, 0), std::move(parts)));
    }
    // Killing the middle one of three shows that the filter closes the gap and keeps the order:
    // units[0], then units[2].
    units[1]->Get<Mortal>().dead = true;
    EXPECT_EQ(AiProductionSelections::CountLiving(units), 2);
    EXPECT_EQ(AiProductionSelections::LivingOnly(units), (std::vector<SimEntity*>{units[0], units[2]}));
}

TEST(AiProductionSelectionsTest, ProducersCandidatesAndCounts) {
    const Busy idle(false), busy(true);
    EXPECT_FALSE(AiProductionSelections::AnyProducerBusy(std::vector<const AiProducer*>{&idle, &idle}));
    EXPECT_TRUE(AiProductionSelections::AnyProducerBusy(std::vector<const AiProducer*>{&idle, &busy}));
    // With no producers at all the answer is false, so an empty list counts as not busy.
    EXPECT_FALSE(AiProductionSelections::AnyProducerBusy(std::vector<const AiProducer*>{}));

    const Setting tank("tank", "heavy"), none("scout", ""), jeep("jeep", "light");
    const std::vector<const AiProductionCandidate*> all{&tank, &none, &jeep};
    EXPECT_EQ(AiProductionSelections::Choosable(all), (std::vector<const AiProductionCandidate*>{&tank, &jeep}));

    const std::vector<std::string> made{"tank", "jeep", "tank"};
    EXPECT_EQ(AiProductionSelections::CountEqual(made, "tank"), 2);
    EXPECT_EQ(AiProductionSelections::CountEqual(made, "Tank"), 0) << "ordinal, never by case";
    // A separate object with the same type name but another value. The count of 2 below therefore
    // shows that candidates match by type name, not by address or value.
    const Setting otherTank("tank", "other");
    const std::vector<const AiProductionCandidate*> chosen{&tank, &jeep, &otherTank};
    EXPECT_EQ(AiProductionSelections::CountOfCandidate(chosen, tank), 2);
    EXPECT_EQ(AiProductionSelections::CountOfCandidate(chosen, none), 0);
}

} // namespace AiProductionSelectionsTests
} // namespace Veltor::Common
