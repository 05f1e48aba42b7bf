// The world of a map of a loaded content: the map from the content's map
// cache, the input mode its manifest names and the speed of its speed
// section.

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ContentMapCache.h"
#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Map/ContentRuleSets.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldInputMode.h"
#include "Veltor.Game/Support/Threading/CompletionTask.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Files/TempDirectory.h"
#include "WorldFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace WorldOfContentTests {

// The least a manifest can name as its input mode: creatable by name and able to be deactivated,
// with no behaviour of its own.
class ContentWorldPointer : public Object, public WorldInputMode {
public:
    void Deactivate(SimulationWorld&) override {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ContentWorldPointer>("ContentWorldPointer").Interface<WorldInputMode>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

void RegisterEngineAndPointer(TypeRegistry& registry) {
    // The engine's own types and the test's pointer go into the same module, so the content finds
    // the pointer by name like any engine type.
    RegisterTypes(registry);
    registry.Add<ContentWorldPointer>();
}

// The maps of the test by id, all available.
class Maps final : public ContentMapCache {
public:
    // No snapshot is offered for any id; the status of a map comes from Get alone.
    std::optional<int32_t> StatusSnapshot(std::string_view) const override { return std::nullopt; }
    explicit Maps(std::map<std::string, std::shared_ptr<ContentPackage>> maps) : maps_(std::move(maps)) {}
    Entry Get(std::string_view mapId) override {
        auto found = maps_.find(std::string(mapId));
        // An unknown id is answered, not thrown: the status differs from AvailableStatus and there
        // is no package. Turning that into an error is left to whoever opens the map.
        if (found == maps_.end()) return Entry{AvailableStatus + 1, nullptr};
        return Entry{AvailableStatus, found->second};
    }
    // There are no previews to load, so the task is finished from the start and nobody has to wait
    // for it.
    std::shared_ptr<CompletionTask> QueuePreviewLoad() override { return CompletionTask::FromCompleted(); }
    void Dispose() override {}

private:
    std::map<std::string, std::shared_ptr<ContentPackage>> maps_;
};

// Every map's rules hold the test's entity descriptors.
class Rules final : public ContentRuleSets {
public:
    // Takes the descriptors once; the rule methods below pass their work to this one content and
    // ignore the context they are called with.
    explicit Rules(const ReadOnlyLookup& descriptors) : content_(descriptors) {}
    std::shared_ptr<const GridShape> Shape(const ContentContext&) const override { return content_.Shape(); }
    std::shared_ptr<const MapRules> BuildDefaultRules(const ContentContext&) const override {
        return content_.CreateDefaultRules("");
    }
    std::shared_ptr<const MapRules> CreateDefaultRules(const ContentContext&, std::string_view id) const override {
        return content_.CreateDefaultRules(id);
    }
    std::shared_ptr<const MapRules> CreateMapRules(const ContentContext&, const GridMap& map, std::string_view id,
                                                   const MapContent::RuleSections& sections) const override {
        return content_.CreateMapRules(map, id, sections);
    }
    void PrepareLoadedMap(const ContentContext&, GridMap&) const override { ++prepared; }
    // Counts the maps handed over for preparation. It is mutable because the method that raises it
    // is const.
    mutable int prepared = 0;

private:
    Testing::DescriptorMapContent content_;
};

// Starts at the top level, so it can be appended to a manifest whose last line is complete. The
// tabs carry the nesting: two speeds, 80 for slow and 40 for normal, with normal as the default.
constexpr std::string_view Speeds = "SpeedSection:\n"
                                    "\tDefaultSpeed: normal\n"
                                    "\tSpeeds:\n"
                                    "\t\tslow:\n"
                                    "\t\t\tTimestep: 80\n"
                                    "\t\tnormal:\n"
                                    "\t\t\tTimestep: 40\n";

class WorldOfContentTest : public ::testing::Test {
protected:
    WorldOfContentTest() {
        registry_.AddModule(TypeRegistry::EngineModuleName, &RegisterEngineAndPointer);
        // The names come first: a later Add would drop the lookup that the rules are given on the
        // next line. A match needs "world" for its own entity, and "player" is there for
        // participant entities.
        descriptors_.Add("world", {}).Add("player", {});
        rules_ = std::make_shared<Rules>(descriptors_.Lookup());
        // Shared with the fixture, so a test can read how many maps were prepared after the world
        // is built.
        runtime_.Rules = rules_;
        runtime_.MapCaches = [](ContentContext&, MapCacheKind, const std::shared_ptr<OwnerThreadDispatcher>&, int32_t) {
            // The cache holds one map whatever kind or context is asked for, and any other id
            // counts as unavailable.
            std::map<std::string, std::shared_ptr<ContentPackage>> maps;
            maps["maps/small"] =
                Testing::MapPackage(Testing::MapText(8, 8, "1,1,6,6"), Testing::Format2Bytes(8, 8, {}));
            return std::make_unique<Maps>(std::move(maps));
        };
    }

    // The package "alpha" with this manifest, as a loaded content.
    std::unique_ptr<ContentContext> Load(const std::string& manifest) {
        // Written before the package list is made over this directory, so "alpha" is there to be
        // found with the manifest of this call.
        Testing::WriteFileText(temp_ / "packages" / "alpha" / "manifest.yaml", manifest);
        installed_ = std::make_unique<InstalledPackages>(std::vector<std::string>{(temp_ / "packages").string()},
                                                         std::vector<std::string>{});
        return std::make_unique<ContentContext>(runtime_, installed_->Get("alpha"), *installed_, false);
    }

    Testing::TempDirectory temp_;
    TypeRegistry registry_;
    // Built from the registry, which therefore has to be declared above it.
    ContentRuntime runtime_{registry_};
    Testing::DescriptorTable descriptors_;
    std::shared_ptr<Rules> rules_;
    // Kept here because the loaded content is given a reference to the list and not a copy of its
    // own.
    std::unique_ptr<InstalledPackages> installed_;
    Testing::RecordingManager manager_;
};

TEST_F(WorldOfContentTest, OpensThePreparedMapAndTakesTheManifestsInputModeAndTheSessionsSpeed) {
    auto content =
        Load("Packages: Default\nContextObject: X\nDefaultInputMode: ContentWorldPointer\n" + std::string(Speeds));
    // Declared after the content, so the world is destroyed first and its map never outlasts the
    // content it refers to.
    SimulationWorld world("maps/small", *content, &manager_, WorldKind::Match);
    ASSERT_NE(world.Map(), nullptr);
    EXPECT_EQ(world.Map()->Width(), 8);
    // The map belongs to the loaded content itself, not to the helper that supplies its rules.
    EXPECT_EQ(&world.Map()->Content(), content.get());
    // Preparing happens once for the one world built so far.
    EXPECT_EQ(rules_->prepared, 1);
    ASSERT_NE(world.WorldEntity(), nullptr);
    EXPECT_EQ(world.WorldEntity()->DescriptorName(), "world");
    EXPECT_EQ(world.DefaultInputModeType(), &ContentWorldPointer::StaticType());
    ASSERT_NE(world.InputMode(), nullptr);
    EXPECT_EQ(&world.InputMode()->Type(), &ContentWorldPointer::StaticType());
    // The manager names no speed yet, so the section's default applies: normal, with a timestep of
    // 40 for play and for replays.
    EXPECT_EQ(world.Speed().Name, "normal");
    EXPECT_EQ(world.Timestep(), 40);
    EXPECT_EQ(world.ReplayTimestep(), 40);

    // Set before the second world is made, because the speed is chosen during construction. The
    // option now wins over the default and gives 80.
    manager_.Speed = "slow";
    SimulationWorld slow("maps/small", *content, &manager_, WorldKind::Match);
    EXPECT_EQ(slow.Timestep(), 80);
}

TEST_F(WorldOfContentTest, AMissingMapInputModeOrSpeedSectionMakesNoWorld) {
    auto content =
        Load("Packages: Default\nContextObject: X\nDefaultInputMode: ContentWorldPointer\n" + std::string(Speeds));
    // The cache reports this id as unavailable, and the constructor turns that into an exception,
    // so no world without a map comes out of it.
    EXPECT_THROW(SimulationWorld("maps/absent", *content, &manager_, WorldKind::Match), InvalidOperationError);
    // A name missing from the speed section is an error and does not fall back to the default. The
    // option stays "warp" for the cases that follow, which still expect the errors of their own
    // manifests.
    manager_.Speed = "warp";
    EXPECT_THROW(SimulationWorld("maps/small", *content, &manager_, WorldKind::Match), KeyNotFoundError);

    // The speeds are present here, so what is missing is the mode: a content has to name one.
    auto noMode = Load("Packages: Default\nContextObject: X\n" + std::string(Speeds));
    EXPECT_THROW(SimulationWorld("maps/small", *noMode, &manager_, WorldKind::Match), InvalidOperationError);
    // A mode that is named but not registered is reported as an error in the content, unlike a
    // name left out altogether.
    auto unknownMode = Load("Packages: Default\nContextObject: X\nDefaultInputMode: Nowhere\n" + std::string(Speeds));
    EXPECT_THROW(SimulationWorld("maps/small", *unknownMode, &manager_, WorldKind::Match), ContentError);
    // The mode is valid this time. Without a speed section there is neither a default nor a list
    // in which to look up the option.
    auto noSpeeds = Load("Packages: Default\nContextObject: X\nDefaultInputMode: ContentWorldPointer\n");
    EXPECT_THROW(SimulationWorld("maps/small", *noSpeeds, &manager_, WorldKind::Match), InvalidOperationError);
}

} // namespace WorldOfContentTests
} // namespace Veltor
