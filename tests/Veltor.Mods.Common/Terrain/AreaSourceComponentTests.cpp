/*
 * Tests how an area source component registers itself with the world's registry, and how the
 * registry answers queries. SourceWorld starts a world with a registry and a "spring" kind, and
 * keeps pointers to both the registry and the component's configuration. Entities get a source
 * when they enter the world and lose it when they leave, while records placed in an editor get
 * theirs through tokens. The last two tests need no world: one loads small rule sets, the other
 * calls a registry directly.
 */
#include "Veltor.Mods.Common/Interfaces/Tools/PlacedEntityRecord.h"
#include "Veltor.Mods.Common/Terrain/AreaSourceComponent.h"
#include "Veltor.Mods.Common/Terrain/AreaSourceRegistry.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace AreaSourceComponentTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

// The least a placed record can be: a position, which is all that the tests below need from it.
class Record final : public PlacedEntityRecord {
public:
    explicit Record(Int3Position at) : at_(at) {}
    Int3Position CenterPosition() const override { return at_; }

private:
    Int3Position at_;
};

// A world whose own entity keeps the registry, and a "spring" kind at
// (2048, 3072, 0) with the default area source.
struct SourceWorld : RulesWorld {
    // The registry and the kind must be set up before Start, and the registry can be looked up
    // only afterwards. The configuration is kept so that a test can still change it in the running
    // world.
    SourceWorld() {
        worldRuleConfigs.push_back(std::make_shared<AreaSourceRegistryConfig>());
        source = std::make_shared<AreaSourceComponentConfig>();
        AddDescriptor(
            "spring",
            {std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(2048, 3072, 0)); }), source});
        Start();
        registry = AreaSourceRegistry::Of(World());
    }
    std::shared_ptr<AreaSourceComponentConfig> source;
    AreaSourceRegistry* registry = nullptr;
};

TEST(AreaSourceComponent, EachStayInTheWorldIsASourceOfItsOwn) {
    SourceWorld w;
    ASSERT_NE(w.registry, nullptr);
    SimEntity* spring = w.Described("spring", w.viewer);
    const AreaSourceComponent& component = spring->Get<AreaSourceComponent>();

    const int32_t first = component.SourceId();
    const AreaSource* made = w.registry->Find(first);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Centre, Int3Position(2048, 3072, 0));
    // 10240 and the value 0 are the defaults of a configuration that nobody has changed.
    EXPECT_EQ(made->Range, WorldLength(10240));
    EXPECT_EQ(made->Value, 0.0f);

    w.World().RemoveEntity(*spring);
    EXPECT_EQ(w.registry->Count(), 0);
    EXPECT_EQ(component.SourceId(), first); // kept after the removal

    spring->Get<Spot>().at = Int3Position(5120, 5120, 0); // moved while away
    // Entering again makes a new source under a new ID and reads the position afresh, so the move
    // made while away counts. The old ID is not brought back to life.
    w.World().AddEntity(*spring);
    const int32_t second = component.SourceId();
    EXPECT_NE(second, first);
    ASSERT_NE(w.registry->Find(second), nullptr);
    EXPECT_EQ(w.registry->Find(second)->Centre, Int3Position(5120, 5120, 0));

    spring->Get<Spot>().at = Int3Position(1024, 1024, 0); // a source does not follow its entity
    EXPECT_EQ(w.registry->Find(second)->Centre, Int3Position(5120, 5120, 0));
    w.World().RemoveEntity(*spring);
    EXPECT_EQ(w.registry->Find(second), nullptr);
    EXPECT_EQ(w.registry->Count(), 0);
}

TEST(AreaSourceComponent, PlacedRecordsGetSourcesThatTheirTokensRemove) {
    SourceWorld w;
    // Changed after the world has started, yet both sources below carry these values: they are
    // read when a record is added.
    w.source->Range = WorldLength(512);
    w.source->Value = 2.5f;
    w.source->VectorValue = Float3Vector(1, 2, 3);
    const Record a(Int3Position(1024, 0, 0));
    const Record b(Int3Position(0, 4096, 0));
    const std::any tokenA = w.source->AddForEditorRecord(a, w.World());
    const std::any tokenB = w.source->AddForEditorRecord(b, w.World());

    // The sources come back in the order in which they were added, which the checks by index
    // depend on.
    const std::vector<AreaSource> both = w.registry->Sources();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].Centre, a.CenterPosition());
    EXPECT_EQ(both[1].Centre, b.CenterPosition());
    EXPECT_EQ(both[1].Value, 2.5f);
    EXPECT_EQ(both[1].VectorValue.Z, 3.0f);

    // The token decides, not the record it is handed with.
    w.source->RemoveForEditorRecord(a, w.World(), tokenB);
    const std::vector<AreaSource> left = w.registry->Sources();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].Centre, a.CenterPosition());

    // A token of the wrong type is refused with an exception instead of being ignored, and the
    // source that is left must survive the attempt.
    EXPECT_THROW(w.source->RemoveForEditorRecord(a, w.World(), std::any(std::string("7"))), InvalidCastError);
    EXPECT_EQ(w.registry->Count(), 1);
}

TEST(AreaSourceComponent, ARuleSetWhoseWorldKeepsNoRegistryIsRefused) {
    // Builds the smallest rule set that shows the rule: a world entity with or without the
    // registry, and one kind with an area source. The other tables are empty.
    auto load = [](bool withRegistry) {
        auto table = std::make_shared<RuleSet::DescriptorTable>();
        std::vector<std::shared_ptr<ComponentConfig>> world;
        if (withRegistry) world.push_back(std::make_shared<AreaSourceRegistryConfig>());
        table->Add("world", EntityDescriptor::FromConfigs("world", std::move(world)));
        table->Add("spring", EntityDescriptor::FromConfigs("spring", {std::make_shared<AreaSourceComponentConfig>()}));
        auto none = std::make_shared<const RuleSet::Table>();
        return RuleSet::Create(table, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>());
    };
    EXPECT_NE(load(true), nullptr);
    // Written out instead of using EXPECT_THROW because the message is checked too. Reaching
    // ADD_FAILURE means that load returned without throwing.
    try {
        load(false);
        ADD_FAILURE() << "a world without a registry was accepted";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(AreaSourceComponentConfig::MissingRegistryMessage), std::string::npos)
            << e.what();
    }
}

TEST(AreaSourceRegistry, ListsTheSourcesCoveringAPositionInIdOrder) {
    AreaSourceRegistry registry;
    const int32_t near = registry.Add(Int3Position(0, 0, 0), WorldLength(1024), 0, {});
    const int32_t far = registry.Add(Int3Position(4096, 0, 0), WorldLength(3072), 1, {});
    const int32_t negative = registry.Add(Int3Position(1024, 0, 0), WorldLength(-5), 2, {});
    // A negative range is stored as 0 and not rejected, so the source still covers its own centre,
    // as the next check shows.
    EXPECT_EQ(registry.Find(negative)->Range, WorldLength(0));

    auto ids = [&](Int3Position at) {
        std::vector<int32_t> found;
        for (const AreaSource& s : registry.SourcesCovering(at)) found.push_back(s.Id);
        return found;
    };
    // The point lies 1024 from the first centre and 3072 from the second, exactly their ranges,
    // and 0 from the third. The height of 5000 would put it outside all three, so only the
    // horizontal distance counts.
    EXPECT_EQ(ids(Int3Position(1024, 0, 5000)), (std::vector<int32_t>{near, far, negative})); // rims count
    // Here the distances are 2048, 2048 and 1024 against ranges of 1024, 3072 and 0, which leaves
    // the second source alone.
    EXPECT_EQ(ids(Int3Position(2048, 0, 0)), std::vector<int32_t>{far});
    registry.Remove(far);
    // Removing a source twice, or an ID that was never given out, is harmless.
    registry.Remove(far);
    registry.Remove(-1);
    EXPECT_EQ(ids(Int3Position(2048, 0, 0)), std::vector<int32_t>{});
    EXPECT_EQ(registry.Add(Int3Position(), WorldLength(1), 0, {}), 4); // ids are not reused
}

} // namespace AreaSourceComponentTests
} // namespace Veltor::Common
