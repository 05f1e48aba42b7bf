// Rule sets built from a content's rule files: the default one, those of
// maps with and without overrides, their loaded hooks, the owner-thread
// build, the rule-change test, and the sample package's own rules.

#include "Veltor.Game/Context/RuleSet.h"

#include "Veltor.Game/Content/HostOptions/ContentContextOptions.h"
#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/HostOptions/ContentLoaderFilter.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Content/Services/ContentServiceSet.h"
#include "Veltor.Game/Content/HostOptions/ContentSettingsSnapshot.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Content/Dispatchers/OwnerThreadDispatcher.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/ContentMapEntryContent.h"
#include "Veltor.Game/Context/RuleTableEntry.h"
#include "Veltor.Game/Context/RulesContextCreator.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Content/MemoryPackage.h"
#include "TestSupport/Worlds/RuleTestConfigs.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Veltor {
namespace RuleSetTests {

namespace fs = std::filesystem;

// A table-C item whose one part takes the loaded hook.
class HookedPart final : public Object, public RuleSetLoadedHook {
public:
    // Logs the owner's name plus ":part", so an item stored under "cannon" adds "cannon:part". The
    // config hooks write to the same log, which lets a test check the order of hooks across tables
    // as well as their number.
    void RuleSetLoaded(const RuleSet&, const RuleSetHookOwner& owner) override {
        RuleTests::HookCalls().push_back(std::string(owner.Name) + ":part");
    }
    static const TypeInfo& StaticType() {
        // The static reference is initialised on the first call, so the type is described once and
        // later calls return the same info.
        static const TypeInfo& info = TypeInfo::Describe<HookedPart>("HookedPart").Interface<RuleSetLoadedHook>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Offers two different parts, one through each method of RuleTableParts. The item is no hook
// itself, so loading one item adds exactly two lines to the hook log, both under the item's key.
class PartsItem final : public Object, public RuleTableParts {
public:
    // The pointer is borrowed: the item keeps ownership, so a caller must not hold it longer than
    // the item lives.
    Object* SinglePart() const override { return part_.get(); }
    std::vector<Object*> PartList() const override { return {list_.get()}; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<PartsItem>("PartsItem").Interface<RuleTableParts>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<HookedPart> part_ = std::make_shared<HookedPart>();
    std::shared_ptr<HookedPart> list_ = std::make_shared<HookedPart>();
};

// A dispatcher that keeps the work posted to it until the owner runs it.
class QueueDispatcher final : public OwnerThreadDispatcher {
public:
    // The owner is the thread that constructed the dispatcher, because owner_ is filled in by its
    // member initialiser. Construct it on the thread that is meant to run the work.
    bool IsOwnerThread() const override { return std::this_thread::get_id() == owner_; }
    // May be called from any thread. The work is only queued, even when the caller is the owner,
    // and runs at the owner's next TryRunPending.
    void Post(std::function<void()> work) override {
        std::lock_guard guard(lock_);
        queue_.push_back(std::move(work));
    }
    // Returns true when at least one piece of work ran. An empty queue and a call from another
    // thread both give false, and the latter leaves the queue untouched.
    bool TryRunPending() override {
        if (!IsOwnerThread()) return false;
        std::deque<std::function<void()>> taken;
        {
            std::lock_guard guard(lock_);
            // Swapping under the lock and running after it is released lets a piece of work call
            // Post itself. Running under the lock would deadlock there, since std::mutex is not
            // recursive. Work posted meanwhile lands in queue_ and waits for the next call.
            taken.swap(queue_);
        }
        for (auto& work : taken) work();
        return !taken.empty();
    }

private:
    std::thread::id owner_ = std::this_thread::get_id();
    std::mutex lock_;
    std::deque<std::function<void()>> queue_;
};

// The numbered lists decide where a file ends up: list 04 feeds the descriptors, 05 table C, 11
// the raw entries and 12 the tile sets. No test writes tiles/test.yaml, because the fixture's tile
// set maker ignores the name it is given.
constexpr std::string_view Manifest = "Packages: Default\n"
                                      "ContextObject: Rules\n"
                                      "FileList04:\n"
                                      "    rules/units.yaml\n"
                                      "FileList05:\n"
                                      "    rules/table-c.yaml\n"
                                      "FileList11:\n"
                                      "    rules/raw.yaml\n"
                                      "FileList12:\n"
                                      "    tiles/test.yaml\n";

// Tank's Shield is the config whose loaded hook shows up in the log as "tank:ShieldConfig".
// ^Template is there to be left out: four keys here give three descriptors.
constexpr std::string_view Units = "World:\n"
                                   "Player:\n"
                                   "Tank:\n"
                                   "    Shield:\n"
                                   "    Health:\n"
                                   "        HP: 300\n"
                                   "^Template:\n"
                                   "    Armour:\n";

class RuleSetTest : public ::testing::Test {
protected:
    RuleSetTest() {
        RuleTests::RegisterRuleTestConfigs(registry_);
        // The log is shared by all tests in the process, so lines from an earlier test would
        // otherwise spoil the exact comparisons below.
        RuleTests::HookCalls().clear();
        makers_.TableC = [](const TextEntry&) -> std::shared_ptr<Object> { return std::make_shared<PartsItem>(); };
        // Counts its calls through the captured fixture, so a test can tell a shared tile set from
        // one that was loaded again.
        makers_.TileSets = [this](const ReadOnlyFileSystem&, const std::string&) -> std::shared_ptr<const MapTileSet> {
            ++tileSetLoads_;
            return std::make_shared<Testing::TestTileSet>();
        };
        // A test that changes makers_ later has to assign a new creator before it loads a content,
        // as the weapon test does.
        runtime_.Rules = std::make_shared<RulesContextCreator>(makers_);
    }

    // Writes a package named alpha into the temporary directory and then builds the package list
    // over its parent folder. Call it before Load.
    void Install(std::map<std::string, std::string> files, std::string_view manifest = Manifest) {
        fs::path folder = temp_ / "packages" / "alpha";
        Testing::WriteFileText(folder / "manifest.yaml", std::string(manifest));
        // try_emplace adds a file only when the name is absent, so a test's own text for
        // rules/units.yaml wins over the standard one.
        files.try_emplace("rules/units.yaml", std::string(Units));
        files.try_emplace("rules/table-c.yaml", "Cannon:\n^Base:\n");
        files.try_emplace("rules/raw.yaml", "Explosion:\n    Frames: 4\n");
        for (const auto& [name, text] : files) Testing::WriteFileText(folder / name, text);
        installed_ = std::make_unique<InstalledPackages>(std::vector<std::string>{(temp_ / "packages").string()},
                                                         std::vector<std::string>{});
    }
    // installed_ is null until Install has run and is dereferenced here, so the order of the two
    // calls matters.
    std::unique_ptr<ContentContext> Load() {
        return std::make_unique<ContentContext>(runtime_, installed_->Get("alpha"), *installed_, false);
    }
    // The first read of LazyValueA builds the rules, so errors in rule files surface here and not
    // in Load. The cast gives null if the value is missing or of another type.
    static std::shared_ptr<const RuleSet> DefaultOf(ContentContext& content) {
        return std::dynamic_pointer_cast<const RuleSet>(content.LazyValueA());
    }

    // Members are destroyed in reverse order, so being first keeps the directory in place until
    // the package list and the runtime are gone.
    Testing::TempDirectory temp_;
    // Must stay above runtime_, which is initialised from it.
    TypeRegistry registry_;
    ContentRuntime runtime_{registry_};
    RuleSetMakers makers_;
    std::unique_ptr<InstalledPackages> installed_;
    int tileSetLoads_ = 0;
};

TEST_F(RuleSetTest, TheDefaultRuleSetHoldsTheContentsTablesUnderLowerCaseKeys) {
    Install({});
    auto content = Load();
    std::shared_ptr<const RuleSet> rules = DefaultOf(*content);
    ASSERT_NE(rules, nullptr);
    // The keys are in lower case but keep the order of the file, which is why world comes before
    // player.
    EXPECT_EQ(rules->Descriptors().Keys(), (std::vector<std::string>{"world", "player", "tank"}));
    EXPECT_EQ(rules->Descriptors()["tank"].Name(), "tank");
    EXPECT_EQ(rules->Descriptors()["tank"].GetConfig<RuleTests::HealthConfig>().HP, 300);
    // ^ keys never become descriptors; the other tables keep them.
    std::vector<std::string> tableC;
    for (const auto& entry : *rules->TableC()) tableC.push_back(entry.first);
    EXPECT_EQ(tableC, (std::vector<std::string>{"cannon", "^base"}));
    // The maker's object itself sits in the table, found under "cannon" although the file writes
    // "Cannon".
    EXPECT_NE(TypeCast<PartsItem>(rules->TableC()->Get("cannon").get()), nullptr);
    // Without a maker an entry stays as it was read.
    EXPECT_TRUE(rules->TableB1()->Empty());
    // The one child is Explosion's "Frames: 4" line.
    EXPECT_EQ(rules->RawEntries()->Get("explosion").Node().Children().size(), 1u);
    // The default rule set belongs to no map and has no tile set. TileSetOrNull reports that as
    // null, while TileSet treats it as a misuse and throws.
    EXPECT_EQ(rules->TileSetOrNull(), nullptr);
    EXPECT_THROW(rules->TileSet(), InvalidOperationError);
    // Each hook once: the descriptor's, then table C's part and listed part.
    EXPECT_EQ(RuleTests::HookCalls(), (std::vector<std::string>{"tank:ShieldConfig", "cannon:part", "cannon:part",
                                                                "^base:part", "^base:part"}));
    EXPECT_EQ(DefaultOf(*content), rules); // built once
}

TEST_F(RuleSetTest, WeaponsComeFromTheirListWithTheWeaponMakerAndMapsShareThem) {
    std::string manifest(Manifest);
    // The shared manifest has no weapon list, so this test appends list 13, the one handed to the
    // weapon maker.
    manifest += "FileList13:\n    rules/weapons.yaml\n";
    Install({{"rules/weapons.yaml", "Cannon:\n    Range: 2048\nMG:\n"}}, manifest);
    std::vector<std::string> made;
    makers_.Weapons = [&made](const TextEntry& entry) {
        // The maker sees the key as written, "Cannon", while the finished table stores it as
        // "cannon". The two comparisons below pin down both spellings.
        made.push_back(std::string(entry.Key().View()));
        return std::make_shared<const WeaponDefinition>();
    };
    // The creator from the fixture's constructor was made before Weapons was set, so a new one has
    // to replace it before Load.
    runtime_.Rules = std::make_shared<RulesContextCreator>(makers_);
    auto content = Load();
    std::shared_ptr<const RuleSet> rules = DefaultOf(*content);
    EXPECT_EQ(made, (std::vector<std::string>{"Cannon", "MG"}));
    std::vector<std::string> keys;
    for (const auto& entry : rules->Weapons()) keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"cannon", "mg"}));
    std::shared_ptr<const RuleSet> map =
        RuleSet::CreateForMap(*content, *content->FileSystem(), "test-tiles", {}, makers_);
    // Comparing the sources shows that the map uses the very same weapon table and not an equal
    // copy.
    EXPECT_EQ(map->WeaponSource(), rules->WeaponSource());

    // Without a maker the list is not read.
    makers_.Weapons = nullptr;
    runtime_.Rules = std::make_shared<RulesContextCreator>(makers_);
    // A second content is needed because the first has already built and kept its default rules.
    auto plain = Load();
    EXPECT_TRUE(DefaultOf(*plain)->Weapons().Empty());
}

TEST_F(RuleSetTest, AMapWithoutOverridesSharesTheDefaultTablesWithItsOwnTileSetAndWrapper) {
    Install({});
    auto content = Load();
    std::shared_ptr<const RuleSet> defaults = DefaultOf(*content);
    // Emptied so that the count below covers the map's build alone. The five expected calls are
    // one for Tank's Shield and two for each of the two entries of table C.
    RuleTests::HookCalls().clear();

    std::shared_ptr<const RuleSet> map =
        RuleSet::CreateForMap(*content, *content->FileSystem(), "test-tiles", {}, makers_);
    // These are pointer comparisons: a table that was loaded again with equal contents would fail
    // them.
    EXPECT_EQ(map->DescriptorSource(), defaults->DescriptorSource());
    EXPECT_EQ(map->TableC(), defaults->TableC());
    EXPECT_EQ(map->TableB1(), defaults->TableB1());
    EXPECT_EQ(map->TableB2(), defaults->TableB2());
    EXPECT_EQ(map->TableA(), defaults->TableA());
    EXPECT_EQ(map->RawEntries(), defaults->RawEntries());
    // The map gets a descriptor wrapper of its own, yet the next check finds the same tank object
    // at the same address in both.
    EXPECT_NE(map->EntityDescriptors(), defaults->EntityDescriptors());
    EXPECT_EQ(&(*map->EntityDescriptors())["tank"], &(*defaults->EntityDescriptors())["tank"]);
    EXPECT_EQ(map->TileSet().Id(), "test-tiles");
    // The hooks run again for the new rule set, on the shared objects.
    EXPECT_EQ(RuleTests::HookCalls().size(), 5u);

    std::shared_ptr<const RuleSet> variant = RuleSet::WithTileSet(*content, "test-tiles");
    EXPECT_EQ(variant->TableC(), defaults->TableC());
    // The two rule sets were made by different calls but refer to one tile set object.
    EXPECT_EQ(&variant->TileSet(), &map->TileSet());
    EXPECT_EQ(tileSetLoads_, 1); // the tile sets are read once per content
    // The id is looked up among the content's tile sets, and one that is not there is an error,
    // not a rule set without a tile set.
    EXPECT_THROW(RuleSet::WithTileSet(*content, "moon"), KeyNotFoundError);
}

TEST_F(RuleSetTest, OverridesLoadTheirTableAnewAndAFailedBuildLeavesTheDefaultInUse) {
    Install({});
    auto content = Load();
    std::shared_ptr<const RuleSet> defaults = DefaultOf(*content);

    // The standard Tank has Shield and Health only, and there is no Scout, so an Armour config or
    // a scout descriptor can come from nowhere but this text.
    std::vector<TextEntry> extra = ParseTextString("Tank:\n    Armour:\nScout:\n", "map.yaml", true);
    TextNode overrideNode(SharedText(), extra);
    RuleSet::Overrides overrides;
    // Overrides holds plain pointers and owns nothing, so the node has to live until CreateForMap
    // has returned.
    overrides.Descriptors = &overrideNode;
    std::shared_ptr<const RuleSet> map =
        RuleSet::CreateForMap(*content, *content->FileSystem(), "test-tiles", overrides, makers_);
    // Only the overridden table is built anew. Table C was not named and stays shared with the
    // default.
    EXPECT_NE(map->DescriptorSource(), defaults->DescriptorSource());
    EXPECT_EQ(map->TableC(), defaults->TableC());
    EXPECT_TRUE(map->Descriptors()["tank"].HasConfig<RuleTests::ArmourConfig>());
    EXPECT_TRUE(map->Descriptors().ContainsKey("scout"));
    // The map's additions must not leak into the default, which other maps go on using.
    EXPECT_FALSE(defaults->Descriptors().ContainsKey("scout"));

    // A failing hook names its owner; nothing is built and the default stays.
    std::vector<TextEntry> broken = ParseTextString("Tank:\n    BrokenHook:\n", "map.yaml", true);
    TextNode brokenNode(SharedText(), broken);
    overrides.Descriptors = &brokenNode;
    try {
        RuleSet::CreateForMap(*content, *content->FileSystem(), "test-tiles", overrides, makers_);
        // Reached only if no error was thrown, so a build that wrongly succeeds cannot pass.
        FAIL();
    } catch (const ContentError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("'tank'"), std::string::npos) << message;
        EXPECT_NE(message.find("nothing to aim at"), std::string::npos) << message;
    }
    EXPECT_EQ(DefaultOf(*content), defaults);
}

TEST_F(RuleSetTest, AMapEntrysRulesTakeItsSectionsInTableOrderAndItsFilesFirst) {
    Install({});
    auto content = Load();
    ContentMapEntryContent view(*content);
    EXPECT_EQ(view.FileSystem(), content->FileSystem());
    ASSERT_EQ(view.BaseRuleFiles().size(), 1u); // the manifest's rule list
    EXPECT_EQ(view.BaseRuleFiles()[0].size(), 4u);
    // The fixture sets no maker for this kind of object, and that gives null instead of an error.
    EXPECT_EQ(view.MakeRuleObject(MapEntryContent::RuleObject::A, {}), nullptr); // no maker given

    // The entry receives the view by plain pointer, so the view is declared first and outlives it.
    MapEntry entry(&view, "lake", 0, nullptr);
    // Section1 has both a value and a child: own.yaml names a file inside the map's package and
    // supplies Jeep, while Scout is written in place. Both have to reach the descriptors.
    auto package = std::make_shared<Testing::MemoryPackage>(
        "lake.oramap", std::map<std::string, std::string>{
                           {"map.txt", "TileSetId: test-tiles\nSection1: own.yaml\n\tScout:\nSection2:\n\tMortar:\n"},
                           {"own.yaml", "Jeep:\n"}});
    entry.UpdateFromPackage(package, nullptr, 1, nullptr, 0, nullptr);
    std::shared_ptr<const RuleSet> defaults = DefaultOf(*content);
    auto full = std::dynamic_pointer_cast<const RuleSet>(entry.CreateFullRules());
    ASSERT_NE(full, nullptr);
    // Section 1 overrides the descriptors, section 2 table C.
    EXPECT_TRUE(full->Descriptors().ContainsKey("scout"));
    EXPECT_TRUE(full->Descriptors().ContainsKey("jeep")); // named by the section, read from the map's package
    EXPECT_TRUE(full->TableC()->Contains("mortar"));
    // The map has no section for table B1, so the default's table is reused.
    EXPECT_EQ(full->TableB1(), defaults->TableB1());
    EXPECT_NE(full->TileSetOrNull(), nullptr);
    auto basic = std::dynamic_pointer_cast<const RuleSet>(entry.CreateBasicRules());
    ASSERT_NE(basic, nullptr);
    EXPECT_TRUE(basic->Descriptors().ContainsKey("scout"));
    // A terrain set the content lacks.
    MapEntry placeholder(&view, "none", 0, nullptr);
    // This entry was never updated from a package, so no TileSetId of a map was read for it.
    EXPECT_THROW(placeholder.CreateFullRules(), KeyNotFoundError);
}

TEST_F(RuleSetTest, KeysEqualApartFromCaseAreOneErrorListingEveryPlace) {
    Install({{"rules/units.yaml", "AB:\nb:\nAb:\nab:\n"}});
    auto content = Load();
    try {
        content->LazyValueA();
        FAIL();
    } catch (const ArgumentError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("entity"), std::string::npos) << message;
        // One error carries all three places, so a rule author can mend them in one go.
        EXPECT_NE(message.find("ab: rules/units.yaml:1, rules/units.yaml:3, rules/units.yaml:4"), std::string::npos)
            << message;
    }
}

TEST_F(RuleSetTest, BadRulesTextIsAContentErrorNamingFileLineAndKey) {
    Install({{"rules/units.yaml", "World:\nTank:\n    Health: 300\n"}});
    auto content = Load();
    try {
        content->LazyValueA();
        FAIL();
    } catch (const ContentError& e) {
        std::string message = e.what();
        for (std::string_view part : {"'tank'", "'Health'", "rules/units.yaml:3"})
            EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

TEST_F(RuleSetTest, OnTheOwnerThreadABuildThatWaitsForOwnerThreadWorkCompletes) {
    Install({});
    // Constructed on the test's thread, which thereby becomes the owner thread.
    auto dispatcher = std::make_shared<QueueDispatcher>();
    auto snapshot = std::make_shared<ContentSettingsSnapshot>("alpha", std::make_shared<GraphicsSettings>(),
                                                              std::make_shared<UserSettings::OverrideTable>(), 7);
    auto options = ContentContextOptions::Create(std::make_shared<ContentServiceSet>(std::vector<TypedService>{}),
                                                 IdentityLoaderFilter(), snapshot, ContentContextMode::Standard,
                                                 MapCacheKind::Previews);
    ContentContext content(runtime_, installed_->LoadManifest("alpha", "manifest.yaml"), *installed_, "alpha",
                           "manifest.yaml", StorageKey::Default(), options, dispatcher, false, true, true);

    std::thread::id builder, ranOn;
    // A copy, so the plain makers_ stay usable for the second build below, which must not wait for
    // anything.
    RuleSetMakers waiting = makers_;
    waiting.TableC = [&](const TextEntry&) -> std::shared_ptr<Object> {
        builder = std::this_thread::get_id();
        // Atomic because the owner thread sets it while the building thread polls it.
        std::atomic<bool> done{false};
        content.OwnerDispatcher()->Post([&] {
            ranOn = std::this_thread::get_id();
            done = true;
        });
        // Turns a deadlock into a failure: if the owner thread does not run the work within 20
        // seconds, the maker throws instead of hanging the test run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (!done) throw InvalidOperationError("the owner thread never ran the work");
        return std::make_shared<RuleTableEntry>(TextEntry());
    };
    // The maker blocks until the owner thread has run its work. The call can only finish because
    // the build goes to another thread while this one keeps running what is posted; a build on
    // this thread would wait for itself.
    std::shared_ptr<const RuleSet> rules = RuleSet::CreateDefault(content, waiting);
    EXPECT_EQ(rules->TableC()->Count(), 2u);
    EXPECT_NE(builder, std::this_thread::get_id());
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    // From another thread the build runs right there.
    std::thread other([&] { RuleSet::CreateDefault(content, makers_); });
    // The thread uses content by reference, so it has to end before Dispose.
    other.join();
    content.Dispose();
}

TEST(RuleSetStaticTest, NodeHasContentAndTheRuleChangeTest) {
    TypeRegistry registry;
    RuleTests::RegisterRuleTestConfigs(registry);
    auto manifest = std::make_unique<ContentManifest>(
        "p",
        Testing::Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n"},
                                 {"extra.yaml", "Rock:\n    Terraform@big:\n"}}),
        "manifest.yaml");
    ObjectCreator creator(*manifest, registry);
    Testing::MemoryFileSystem files({{"extra.yaml", "Rock:\n    Terraform@big:\n"}});

    // A null node and a default one have no content. A node made with a text counts as having
    // some, even without children.
    const TextNode empty;
    const TextNode emptyValue{SharedText("")};
    EXPECT_FALSE(RuleSet::NodeHasContent(nullptr));
    EXPECT_FALSE(RuleSet::NodeHasContent(&empty));
    EXPECT_TRUE(RuleSet::NodeHasContent(&emptyValue));

    const std::vector<TextEntry> plain = ParseTextString("Tank:\n    Health:\n", "map", true);
    const std::vector<TextEntry> changing = ParseTextString("Tank:\n    Terraform:\n", "map", true);
    EXPECT_FALSE(RuleSet::MapChangesRules(creator, files, plain, {}, {}));
    EXPECT_TRUE(RuleSet::MapChangesRules(creator, files, changing, {}, {}));
    const std::vector<std::string> ruleFiles = {"extra.yaml"};
    // The map's own entries are harmless here. The answer comes from extra.yaml, whose
    // Terraform@big counts just like a plain Terraform.
    EXPECT_TRUE(RuleSet::MapChangesRules(creator, files, plain, ruleFiles, {}));
    RuleSet::Overrides overrides;
    overrides.TableB2 = &emptyValue;
    EXPECT_TRUE(RuleSet::MapChangesRules(creator, files, plain, {}, overrides));
    // Clears the TableB2 pointer set above, so that table A is judged alone.
    overrides = {};
    overrides.TableA = &emptyValue; // table A and the raw entries do not count
    EXPECT_FALSE(RuleSet::MapChangesRules(creator, files, plain, {}, overrides));
}

} // namespace RuleSetTests
} // namespace Veltor
