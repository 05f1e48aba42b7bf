/*
 * A ClassSetComponent decides whether its host is open to a visitor, by asking the acceptors on
 * the same host. The tests build a host from Gate parts and the component, add a visitor owned by
 * another participant, and compare the answer of IsOpenTo. A visitor whose kind carries PassConfig
 * gets past refusing gates, but only while it is alive. The last test covers loading the settings
 * from text.
 */
#include "Veltor.Mods.Common/Markers/ClassSetComponent.h"
#include "Veltor.Mods.Common/Markers/FilteredAcceptor.h"

#include "Veltor.Game/DataTree/TypedObjectLoader.h"

#include "../Flags/FlagFixture.h"
#include "../Helpers/RulesWorld.h"
#include "../Movement/MovementFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace Veltor::Common {
namespace ClassSetComponentTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

class GateConfig final : public ConditionalComponentConfig {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<GateConfig>("ClassSetTestGateConfig").Base<ConditionalComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Takes in entities of the participants it lets in.
class Gate final : public ConditionalComponent, public FilteredAcceptor {
public:
    explicit Gate(const GateConfig& config) : ConditionalComponent(&config) {}
    // Only the participant counts; the entity is ignored.
    bool Accepts(const SimEntity&, const ParticipantObject* participant) const override {
        return lets.contains(participant);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Gate>("ClassSetTestGate").Base<ConditionalComponent>().Interface<FilteredAcceptor>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // Empty at first, so a new gate refuses everyone until a participant is added.
    std::set<const ParticipantObject*> lets;
};

// Its kind lets an entity in past every acceptor.
class PassConfig final : public ComponentConfig, public FilteredAcceptorOverride {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override {
        // Gives an entity of this kind a position in the world.
        return std::make_unique<Spot>(Int3Position(1024, 1024, 0));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<PassConfig>("ClassSetTestPassConfig")
                                          .Base<ComponentConfig>()
                                          .Interface<FilteredAcceptorOverride>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(ClassSetComponent, IsOpenWhenEnabledAndEveryEnabledAcceptorAgrees) {
    struct Case {
        const char* name;
        bool componentOff;
        int32_t gates;  // acceptors on the entity
        bool firstLets; // the first gate lets the visitor's owner in
        bool secondOff; // the second gate is disabled (and refuses)
        bool visitorHasPass;
        bool open;
    };
    // With two gates the second never lets anyone in. Switched off it is passed over and the host
    // stays open; switched on its refusal is enough to close it.
    for (const Case& c : {
             Case{"no acceptors", false, 0, false, false, false, true},
             Case{"disabled, even without acceptors", true, 0, false, false, false, false},
             Case{"disabled, with an agreeing acceptor", true, 1, true, false, false, false},
             Case{"the acceptor agrees", false, 1, true, false, false, true},
             Case{"the acceptor refuses", false, 1, false, false, false, false},
             Case{"a disabled acceptor agrees", false, 2, true, true, false, true},
             Case{"one of two refuses", false, 2, false, true, false, false},
             Case{"a pass overrides the acceptors", false, 1, false, false, true, true},
         }) {
        SCOPED_TRACE(c.name);
        RulesWorld w;
        // The kind is registered before Start, and w.Described later makes the courier from it by
        // name.
        w.AddDescriptor("courier", {std::make_shared<PassConfig>()});
        w.Start();
        ClassSetComponentConfig config;
        // Nothing in the test grants this condition, so the component stays disabled. The second
        // gate is switched off the same way below.
        if (c.componentOff) Testing::SetCondition(config, "open");
        GateConfig on;
        GateConfig off;
        Testing::SetCondition(off, "gate");
        std::vector<std::unique_ptr<Object>> parts;
        auto first = std::make_unique<Gate>(on);
        // The visitor belongs to ally and the host to viewer, so the gate has to be asked about
        // the visitor's owner.
        if (c.firstLets) first->lets.insert(w.ally);
        if (c.gates >= 1) parts.push_back(std::move(first));
        if (c.gates >= 2) parts.push_back(std::make_unique<Gate>(c.secondOff ? off : on));
        parts.push_back(std::make_unique<ClassSetComponent>(config));
        SimEntity* host = w.Unit(w.viewer, Int3Position(2048, 2048, 0), std::move(parts));
        SimEntity* visitor =
            c.visitorHasPass ? w.Described("courier", w.ally) : w.Unit(w.ally, Int3Position(3072, 2048, 0));
        const ClassSetComponent& classes = host->Get<ClassSetComponent>();
        // The count includes disabled gates, so it is 2 even when the second is switched off.
        EXPECT_EQ(classes.AcceptorCount(), static_cast<std::size_t>(c.gates));
        EXPECT_EQ(classes.IsOpenTo(*host, *visitor), c.open);
    }
}

TEST(ClassSetComponent, APassCountsOnlyWhileItsHolderLives) {
    RulesWorld w;
    w.AddDescriptor("courier", {std::make_shared<PassConfig>()});
    w.Start();
    ClassSetComponentConfig config;
    GateConfig on;
    std::vector<std::unique_ptr<Object>> parts;
    // This gate lets nobody in, so being open can only come from the pass.
    parts.push_back(std::make_unique<Gate>(on));
    parts.push_back(std::make_unique<ClassSetComponent>(config));
    SimEntity* host = w.Unit(w.viewer, Int3Position(2048, 2048, 0), std::move(parts));
    SimEntity* courier = w.Described("courier", w.ally);
    const ClassSetComponent& classes = host->Get<ClassSetComponent>();
    EXPECT_TRUE(classes.IsOpenTo(*host, *courier));
    // The world is ticked before the check that the courier is dead. Its pointer is still used
    // afterwards, as the question is about a dead visitor.
    courier->Destroy();
    w.World().Tick();
    ASSERT_TRUE(courier->IsDead());
    // Without a living holder the pass no longer counts, and the gate's refusal decides again.
    EXPECT_FALSE(classes.IsOpenTo(*host, *courier));
}

TEST(ClassSetComponent, LoadsItsClassesAndFlag) {
    ClassSetComponentConfig config;
    // An empty set and a false flag are the defaults, so the values below must come from the text.
    EXPECT_TRUE(config.Classes.IsEmpty());
    EXPECT_FALSE(config.Flag);
    TypedObjectLoader::LoadFieldsFromTextNode(config, Testing::ParseNode({"Classes: boat, barge", "Flag: true"}));
    ClassSetComponent component(config);
    // The second entry is checked because it follows a comma and a space, and neither may end up
    // in the name.
    EXPECT_TRUE(component.Classes().Contains("barge"));
    EXPECT_FALSE(component.Classes().Contains("truck"));
    EXPECT_TRUE(component.Flag());
}

} // namespace ClassSetComponentTests
} // namespace Veltor::Common
