/*
 * Checks how section entrances pair up and how an acceptance gate combines its filters. Sections
 * builds a world with two footprint sections and places entrances at chosen cells; linking happens
 * in the world tick, after which the later entrance of a section knows the exit of the earlier
 * one. The gate tests put small fake filters and a pass marker on units, then compare one Accepts
 * call per case with a table.
 */
#include "Veltor.Mods.Common/Markers/AcceptanceGate.h"
#include "Veltor.Mods.Common/Markers/FilteredAcceptor.h"
#include "Veltor.Mods.Common/Movement/Layers/SectionEntrance.h"

#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Movement/Layers/AreaTemplateConfig.h"

#include "../../Flags/FlagFixture.h"
#include "../../Helpers/RulesWorld.h"
#include "../MovementFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace Veltor::Common {
namespace SectionEntranceAndGateTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

// A cell is 1024 units wide, so half of that reaches the middle: (1, 1) gives (1536, 1536).
Int3Position CentreOf(PackedCell cell) { return Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 0); }

// A world with one section of two entry cells, (1, 1) and (2, 1), and a
// second section at (5, 5).
struct Sections {
    Sections() {
        // Each "o" in the footprint is one entry cell, read from the origin. "oo" with size 2 by 1
        // at (1, 1) therefore covers (1, 1) and (2, 1).
        for (auto [origin, footprint, size] :
             {std::tuple{PackedCell(1, 1), "oo", Int2Pair(2, 1)}, std::tuple{PackedCell(5, 5), "o", Int2Pair(1, 1)}}) {
            auto section = std::make_shared<AreaTemplateConfig>();
            section->Origin = origin;
            section->Footprint = footprint;
            section->Dimensions = size;
            // The sections must be in the rule list before Start builds the world from it.
            w.worldRuleConfigs.push_back(section);
        }
        entrance.ExitOffset = CellOffset(0, 1);
        w.Start();
    }
    // The unit owns the entrance, so the returned reference lasts as long as that unit. Changes to
    // the shared config have to be made before calling this, since the entrance is built from it
    // here.
    SectionEntrance& Place(PackedCell cell) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<SectionEntrance>(entrance, cell));
        return w.Unit(w.viewer, CentreOf(cell), std::move(parts))->Get<SectionEntrance>();
    }
    RulesWorld w;
    SectionEntranceConfig entrance;
};

TEST(SectionEntranceTests, EntrancesLinkOnlyInTheOrderTheyStart) {
    Sections s;
    SectionEntrance& first = s.Place(PackedCell(1, 1));
    // The exit is the entrance's cell plus the exit offset: (1, 1) + (0, 1) = (1, 2).
    EXPECT_EQ(first.ExitCell(), PackedCell(1, 2));
    EXPECT_EQ(first.LinkValue(), 2);
    s.w.World().Tick();
    EXPECT_FALSE(first.LinkedCell().has_value()) << "no partner yet";

    SectionEntrance& second = s.Place(PackedCell(2, 1));
    SectionEntrance& elsewhere = s.Place(PackedCell(5, 5));
    SectionEntrance& outside = s.Place(PackedCell(3, 3));
    EXPECT_FALSE(second.LinkedCell().has_value()) << "linked at the frame's end";
    s.w.World().Tick();
    // The link runs one way. The second entrance takes the first one's exit cell, while the first
    // stays unlinked because it had no partner when its own turn came.
    EXPECT_EQ(second.LinkedCell(), std::optional<PackedCell>(PackedCell(1, 2)));
    EXPECT_FALSE(first.LinkedCell().has_value());
    EXPECT_FALSE(elsewhere.LinkedCell().has_value()) << "alone in its section";
    EXPECT_FALSE(outside.LinkedCell().has_value());
    // The way back has to be set explicitly; a link is stored as the other entrance's exit cell,
    // here (2, 2).
    first.SetLinkedCell(second.ExitCell());
    EXPECT_EQ(first.LinkedCell(), std::optional<PackedCell>(PackedCell(2, 2)));
}

TEST(SectionEntranceTests, TheEntryOffsetPlacesTheEntryCell) {
    Sections s;
    s.entrance.EntryOffset = CellOffset(-2, -2);
    SectionEntrance& first = s.Place(PackedCell(3, 3)); // enters at (1, 1)
    s.w.World().Tick();
    // This one enters at (4, 3) + (-2, -2) = (2, 1), the other entry cell of the same section.
    // Neither unit stands on a footprint cell, so the link can come only from the offset.
    SectionEntrance& second = s.Place(PackedCell(4, 3));
    s.w.World().Tick();
    EXPECT_EQ(second.LinkedCell(), std::optional<PackedCell>(first.ExitCell()));
}

class FilterConfig final : public ConditionalComponentConfig {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FilterConfig>("GateTestFilterConfig").Base<ConditionalComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Accepts from the participants it lets in, and records what it judged.
class Filter final : public ConditionalComponent, public FilteredAcceptor {
public:
    explicit Filter(const FilterConfig& config) : ConditionalComponent(&config) {}
    bool Accepts(const SimEntity& value, const ParticipantObject* participant) const override {
        // The method is const, hence the mutable field. It is written before the answer, so a
        // refusal is recorded too.
        judged = &value;
        return lets.contains(participant);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Filter>("GateTestFilter").Base<ConditionalComponent>().Interface<FilteredAcceptor>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::set<const ParticipantObject*> lets;
    mutable const SimEntity* judged = nullptr;
};

class PassConfig final : public ComponentConfig, public FilteredAcceptorOverride {
public:
    // The override sits on the config and is found through the unit's descriptor; the component
    // created is just a Spot that gives the unit a position.
    std::unique_ptr<Object> Create(EntityInitContext&) const override {
        return std::make_unique<Spot>(Int3Position(1024, 1024, 0));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<PassConfig>("GateTestPassConfig")
                                          .Base<ComponentConfig>()
                                          .Interface<FilteredAcceptorOverride>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(AcceptanceGateTests, AcceptsWhenEnabledAndAnyFilterIsOffOrAgrees) {
    struct Case {
        const char* name;
        bool gateOff;
        int32_t filters;
        bool firstLets, secondOff, pass;
        bool accepts;
    };
    for (const Case& c : {
             // The first three rows fix the order of the rules: a gate that is off refuses even
             // with an agreeing filter, and a running gate without filters accepts everything.
             // With filters, one that is off or agrees is enough, so two filters behave as "or",
             // not "and".
             Case{"no filters", false, 0, false, false, false, true},
             Case{"disabled without filters", true, 0, false, false, false, false},
             Case{"disabled with an agreeing filter", true, 1, true, false, false, false},
             Case{"the filter agrees", false, 1, true, false, false, true},
             Case{"the filter refuses", false, 1, false, false, false, false},
             Case{"one of two agrees", false, 2, true, false, false, true},
             Case{"a disabled filter lets it pass", false, 2, false, true, false, true},
             Case{"a pass overrides the filters", false, 1, false, false, true, true},
         }) {
        SCOPED_TRACE(c.name);
        RulesWorld w;
        w.AddDescriptor("courier", {std::make_shared<PassConfig>()});
        w.Start();
        AcceptanceGateConfig config;
        // Nothing in this test grants "open", so a gate that requires it stays off. The "filter"
        // condition below works the same way.
        if (c.gateOff) Testing::SetCondition(config, "open");
        FilterConfig on;
        FilterConfig off;
        Testing::SetCondition(off, "filter");
        std::vector<std::unique_ptr<Object>> parts;
        auto first = std::make_unique<Filter>(on);
        // The ally owns the delivering unit and the enemy owns the cargo, so a filter asked about
        // the cargo's owner would give the wrong answer.
        if (c.firstLets) first->lets.insert(w.ally);
        // With no filters wanted, the first one is never handed over and is simply dropped.
        if (c.filters >= 1) parts.push_back(std::move(first));
        if (c.filters >= 2) parts.push_back(std::make_unique<Filter>(c.secondOff ? off : on));
        parts.push_back(std::make_unique<AcceptanceGate>(&config));
        SimEntity* host = w.Unit(w.viewer, Int3Position(2048, 2048, 0), std::move(parts));
        SimEntity* cargo = w.Unit(w.enemy, Int3Position(2048, 3072, 0));
        SimEntity* other = c.pass ? w.Described("courier", w.ally) : w.Unit(w.ally, Int3Position(3072, 2048, 0));
        const AcceptanceGate& gate = host->Get<AcceptanceGate>();
        EXPECT_EQ(gate.FilterCount(), static_cast<std::size_t>(c.filters));
        EXPECT_EQ(gate.Accepts(*cargo, *other), c.accepts);
        // Limited to rows where a single filter decides the answer. It must be shown the cargo,
        // not the unit that brings it.
        if (c.filters == 1 && !c.gateOff && !c.pass) {
            EXPECT_EQ(host->Get<Filter>().judged, cargo);
        }
    }
}

TEST(AcceptanceGateTests, LoadsItsValueAndFlag) {
    AcceptanceGateConfig config;
    TypedObjectLoader::LoadFieldsFromTextNode(config, Testing::ParseNode({"GateArea: 1,2,3,4", "GateFlag: true"}));
    EXPECT_EQ(config.GateArea, IntRect(1, 2, 3, 4));
    EXPECT_TRUE(config.GateFlag);
    std::size_t yielded = 0;
    // Adding 1 per name makes even an empty name count, so a total of 0 proves that the list has
    // no entries at all.
    for (const std::string& name : config.AcceptedNames()) yielded += name.size() + 1;
    EXPECT_EQ(yielded, 0u);
}

} // namespace SectionEntranceAndGateTests
} // namespace Veltor::Common
