/*
 * Exercises the life of a ContentContext: building it from an installed package, handing services
 * in, loading definitions, rules, maps and graphics, and tearing it down. Recording doubles append
 * what they do to one shared event list, and the tests compare it with the exact order they
 * expect. The fixture registers the doubles by name, so that a manifest can pick them, and plugs a
 * map cache double into the runtime. A test calls Install first, because that creates the
 * catalogue from which its contexts are built. The shared lists and the mount count are cleared
 * before each test.
 */
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/ContentGraphicsSource.h"
#include "Veltor.Game/Graphics/Interface/CursorSet.h"
#include "Veltor.Game/Graphics/Sprites/FrameLoader.h"
#include "Veltor.Game/Graphics/GraphicsCaches.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"

#include "Veltor.Game/Content/Services/BackgroundService.h"
#include "Veltor.Game/Content/Services/BackgroundServiceFactory.h"
#include "Veltor.Game/Content/Services/ContentBoundFactory.h"
#include "Veltor.Game/Content/HostOptions/ContentContextOptions.h"
#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/HostOptions/ContentLoaderFilter.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ContentMapCache.h"
#include "Veltor.Game/Content/ContentPresentation.h"
#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Content/Services/ContentServiceSet.h"
#include "Veltor.Game/Content/HostOptions/ContentSettingsSnapshot.h"
#include "Veltor.Game/Content/Manifest/DefinitionLoader.h"
#include "Veltor.Game/Context/GraphicsContentPresentation.h"
#include "Veltor.Game/Content/Dispatchers/GameThreadDispatcher.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Content/LoadScreen.h"
#include "Veltor.Game/Content/Packages/PackageMountLoader.h"
#include "Veltor.Game/Content/Services/TypedService.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/DepthSection.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Map/ContentRuleSets.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Services/WidgetDefinitionIndex.h"
#include "Veltor.Game/Simulation/CurrentContent.h"
#include "Veltor.Game/Support/Threading/CompletionTask.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "../Graphics/RendererFixture.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Content/MemoryPackage.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace Veltor {
namespace ContextTest {

namespace fs = std::filesystem;

// What the doubles did, in order.
std::vector<std::string> events;
// The packages the mount loader mounted and the file system released.
std::vector<std::string> disposals;
// Counts the calls of RecordingLoader::Mount. Zero after a failed construction proves that the
// failure came before mounting, and one that it came after.
int mountCount = 0;

// The list has no lock, so a double that runs on another thread must not record here.
// TestRules::BuildDefaultRules keeps its thread id in a field of its own instead.
void Record(std::string event) { events.push_back(std::move(event)); }

// Mounts the content's own package and one package in memory.
class RecordingLoader final : public PackageMountLoader {
public:
    static const TypeInfo& StaticType() {
        // The described name is what a manifest resolves: "Packages: Recording" in
        // StandardManifest reaches RecordingLoader, so the two texts have to change together. The
        // function-local static describes the type once, on first use.
        static const TypeInfo& info =
            TypeInfo::Describe<RecordingLoader>("RecordingLoader").Base<PackageMountLoader>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    void Mount(ContentFileSystem& fileSystem, ObjectCreator&) override {
        ++mountCount;
        // For the content "alpha" this mounts "alpha" by the name "$alpha". The tests then reach
        // its files with a package prefix, as in "alpha|rules/units.yaml".
        fileSystem.MountByName("$" + fileSystem.ContentId(), fileSystem.ContentId());
        // The memory package is given the disposals list, where its release shows up as "extra".
        // The tests use that entry to check that the file system let go of its mounts, also after
        // a constructor that failed.
        fileSystem.Mount(std::make_shared<Testing::MemoryPackage>(
                             "extra", std::map<std::string, std::string>{{"extra.txt", "x"}}, &disposals),
                         "extra");
    }
};

class TestScreen final : public Object, public LoadScreen {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TestScreen>("TestScreen").Interface<LoadScreen>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    void Init(ContentContext&, const OrderedMap<std::string, std::string>& settings) override {
        // Find gives null when the manifest has no Title, and the event is then "screen init -".
        // The Title nested under ContextObject in StandardManifest gives "screen init Hello".
        const std::string* title = settings.Find("Title");
        Record("screen init " + (title != nullptr ? *title : std::string("-")));
    }
    // Counted and not recorded: during a rules build the number of refreshes depends on timing,
    // which would make the exact event lists unstable.
    void Display() override { ++displays; }
    bool IsShowing() const override { return true; }
    void Dispose() override { Record("screen dispose"); }
    int displays = 0;
};

struct TestItem final : DefinitionItem {
    explicit TestItem(std::string id) : id_(std::move(id)) {}
    const std::string& Id() const override { return id_; }
    std::string id_;
};

// Reads the first line of a file as the definition's id.
class LineDefinitionLoader final : public Object, public DefinitionLoader {
public:
    explicit LineDefinitionLoader(ContentContext& context) : context_(&context) {}
    static std::unique_ptr<LineDefinitionLoader> Make(ContentContext& context) {
        return std::make_unique<LineDefinitionLoader>(context);
    }
    static const TypeInfo& StaticType() {
        // The constructor is described with an argument named "context", so the loader is made
        // with the context that asks for it and not without arguments. A test compares context_
        // with the address of that context.
        static const TypeInfo& info = TypeInfo::Describe<LineDefinitionLoader>("LineDefinitionLoader")
                                          .Interface<DefinitionLoader>()
                                          .Constructor({"context"}, &LineDefinitionLoader::Make);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::shared_ptr<const DefinitionItem> LoadDefinition(const ContentFileSystem& files,
                                                         std::string_view fileName) override {
        std::string text = ReadAllText(files.Open(fileName));
        // Without a line break find returns npos and substr takes the whole text, so both forms
        // work: "first\nrest" gives the id "first", and "second" gives "second".
        return std::make_shared<TestItem>(text.substr(0, text.find('\n')));
    }
    ContentContext* context_;
};

// Named like a loader, but neither one nor made from a context.
class PlainSequenceLoader final : public Object {
public:
    static const TypeInfo& StaticType() {
        // Creatable without arguments and without a loader interface. The class can therefore be
        // found by name and still be refused as an auxiliary loader, while as an entry of
        // TypeList25 it is left out of the graphics source's frame loaders.
        static const TypeInfo& info = TypeInfo::Describe<PlainSequenceLoader>("PlainSequenceLoader").Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// How a service's stop goes.
enum class StopKind { Finished, NoTask, Running, Faulted };

// A service whose stop and disposal leave numbered events, so that the lists show which service
// went when. Stop records first and then answers as its StopKind says; Dispose may be told to
// throw.
class RecordingService final : public BackgroundService {
public:
    RecordingService(int number, StopKind stop, bool failDispose, ContentContext** context)
        : number_(number), stop_(stop), failDispose_(failDispose), context_(context) {}
    std::shared_ptr<CompletionTask> Stop() override {
        Record(fmt::format("stop {}", number_));
        // Runs only when a test has set the factory's context, so the other tests see no extra
        // event. The lookup happens in the middle of the context's teardown and asks for the type
        // of factory 1, whichever service is stopping.
        if (*context_ != nullptr) {
            std::shared_ptr<Object> found;
            Record(fmt::format("service found {}", (*context_)->TryGetService(TypeInfoOf(), found)));
        }
        // NoTask answers null, Running a task that nothing here completes, Faulted a task that
        // already carries an IoError, and Finished a task that is already done.
        switch (stop_) {
        case StopKind::NoTask: return nullptr;
        case StopKind::Running: return std::make_shared<CompletionTask>();
        case StopKind::Faulted: return CompletionTask::FromError(std::make_exception_ptr(IoError("stop failed")));
        case StopKind::Finished: break;
        }
        return CompletionTask::FromCompleted();
    }
    void Dispose() override {
        // Recorded before the throw, so that the event list shows the attempt even when the
        // disposal fails.
        Record(fmt::format("dispose {}", number_));
        if (failDispose_) throw InvalidOperationError(fmt::format("service {} failed", number_));
    }
    static const TypeInfo& TypeInfoOf();

private:
    int number_;
    StopKind stop_;
    bool failDispose_;
    ContentContext** context_;
};

// Services are registered and looked up by type, so each number makes a type of its own with its
// own described name, such as "ServiceFactory2". Registering the same type twice is refused, as a
// later test shows.
template <int N>
class ServiceFactory final : public Object, public BackgroundServiceFactory {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<ServiceFactory>(fmt::format("ServiceFactory{}", N))
                                          .template Interface<BackgroundServiceFactory>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::shared_ptr<BackgroundService> Start() override {
        Record(fmt::format("start {}", N));
        // The start is recorded before this check, which is why "start 2" appears in the events of
        // a construction that fails on it.
        if (failStart) throw IoError(fmt::format("start {} failed", N));
        if (returnNull) return nullptr;
        // The stop kind and the dispose flag are copied here, so a test has to set them before it
        // builds the context. The context goes in as the address of the field, because the service
        // starts inside the context's constructor, when the test has no context to give yet; the
        // field is filled later. The factory must outlive its service for that address to stay
        // valid.
        return std::make_shared<RecordingService>(N, stop, failDispose, &context);
    }
    StopKind stop = StopKind::Finished;
    bool failDispose = false;
    bool failStart = false;
    bool returnNull = false;
    ContentContext* context = nullptr;
};

// Defined down here because it needs ServiceFactory<1>, whose template in turn creates
// RecordingService and so has to come after that class.
const TypeInfo& RecordingService::TypeInfoOf() { return ServiceFactory<1>::StaticType(); }

class RecordingDisposable final : public Disposable {
public:
    RecordingDisposable(int number, bool fail) : number_(number), fail_(fail) {}
    void Dispose() override {
        Record(fmt::format("bound {} dispose", number_));
        if (fail_) throw InvalidOperationError(fmt::format("bound {} failed", number_));
    }

private:
    int number_;
    bool fail_;
};

// Makes one disposable per context, numbered so that the order of disposal can be read from the
// events. As with the services, one type per number keeps the registrations apart.
template <int N>
class BoundFactory final : public Object, public ContentBoundFactory {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<BoundFactory>(fmt::format("BoundFactory{}", N))
                                          .template Interface<ContentBoundFactory>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::unique_ptr<Disposable> Create(ContentContext&) override {
        // The flag is copied at creation, so setting it after the context has been built changes
        // nothing.
        return std::make_unique<RecordingDisposable>(N, fail);
    }
    bool fail = false;
};

class TestMapCache final : public ContentMapCache {
public:
    std::optional<int32_t> StatusSnapshot(std::string_view) const override { return std::nullopt; }
    Entry Get(std::string_view mapId) override {
        // Recorded on each request, hit or miss. The tests can thus see that OpenMap asks once for
        // an absent map and twice for one it opens.
        Record(fmt::format("map get {}", mapId));
        auto found = maps.find(std::string(mapId));
        // A map id that is not in the table gets an entry without a package, and OpenMap then
        // refuses the map as not available.
        if (found == maps.end()) return Entry{1, nullptr};
        return Entry{AvailableStatus, found->second};
    }
    // Stands for the stop of the map loader during teardown: it records that and returns a
    // finished task, and the expected lists have it directly before "map dispose". After Dispose
    // it answers null and records nothing.
    std::shared_ptr<CompletionTask> QueuePreviewLoad() override {
        if (disposed_) return nullptr;
        Record("map loader stop");
        return CompletionTask::FromCompleted();
    }
    void Dispose() override {
        // Repeated calls leave no event, so one cache adds "map dispose" at most once.
        if (disposed_) return;
        disposed_ = true;
        Record("map dispose");
    }
    std::map<std::string, std::shared_ptr<ContentPackage>> maps;

private:
    bool disposed_ = false;
};

// Passes the work on to the test map content and adds what the threading tests need: a delay, a
// failure on demand and the id of the thread that built the default rules.
class TestRules final : public ContentRuleSets {
public:
    std::shared_ptr<const GridShape> Shape(const ContentContext&) const override { return content.Shape(); }
    std::shared_ptr<const MapRules> BuildDefaultRules(const ContentContext& context) const override {
        // Written on whatever thread runs the build, without a lock. The tests read it only after
        // LazyValueA has returned or the calling thread has been joined.
        buildThread = std::this_thread::get_id();
        (void)context;
        // The sleep keeps a worker busy long enough for the owner thread to refresh the load
        // screen. It comes before the failure check, so a failing build takes its time as well.
        std::this_thread::sleep_for(buildTime);
        if (failBuild) throw ContentError("rules failed");
        return content.CreateDefaultRules("");
    }
    std::shared_ptr<const MapRules> CreateDefaultRules(const ContentContext&, std::string_view id) const override {
        return content.CreateDefaultRules(id);
    }
    std::shared_ptr<const MapRules> CreateMapRules(const ContentContext&, const GridMap& map, std::string_view id,
                                                   const MapContent::RuleSections& sections) const override {
        return content.CreateMapRules(map, id, sections);
    }
    void PrepareLoadedMap(const ContentContext&, GridMap& map) const override {
        // Carries the map's size, so that "prepare map 8x8" also shows that the map had been
        // loaded when the rules got it.
        Record(fmt::format("prepare map {}x{}", map.Width(), map.Height()));
    }
    Testing::TestMapContent content;
    std::chrono::milliseconds buildTime{0};
    bool failBuild = false;
    mutable std::thread::id buildThread;
};

// Records each set-up step of opening a map, so that a test can check their order against the map
// cache and the rules.
class TestPresentation final : public ContentPresentation {
public:
    void RebuildStaticGraphics(ContentContext&) override { Record("static graphics"); }
    void PreloadContentSounds(std::span<const std::unique_ptr<Object>> loaders,
                              const ReadOnlyFileSystem& files) override {
        // The second part tells whether the files handed over reach into the opened map: the
        // installed package has no map.txt of its own. "sounds 0 true" means that there were no
        // sound loaders and that the map's files were visible.
        Record(fmt::format("sounds {} {}", loaders.size(), files.Exists("map.txt")));
    }
    std::shared_ptr<Object> LoadGraphics(ContentContext&) override {
        Record("graphics");
        return graphics;
    }
    void PrepareMapGraphics(GridMap&) override { Record("map graphics"); }
    std::shared_ptr<Object> graphics = std::make_shared<TestScreen>();
};

// Ends in a line break so that tests can append further sections to it. The indented Title belongs
// to ContextObject and becomes a setting of the screen.
constexpr std::string_view StandardManifest = "Packages: Recording\n"
                                              "ContextObject: TestScreen\n"
                                              "    Title: Hello\n"
                                              "FileList04:\n"
                                              "    rules/units.yaml\n";

class ContentContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        disposals.clear();
        mountCount = 0;
        // The registry is a member of the fixture, so every test starts with the engine's module
        // and the doubles added here. What a test registers beyond that does not reach the next
        // one.
        registry.AddModule(TypeRegistry::EngineModuleName, &RegisterTypes);
        registry.Add<RecordingLoader>();
        registry.Add<TestScreen>();
        registry.Add<LineDefinitionLoader>();
        registry.Add<PlainSequenceLoader>();
        runtime.MapCaches = [this](ContentContext&, MapCacheKind mode, const std::shared_ptr<OwnerThreadDispatcher>&,
                                   int32_t count) {
            // The count tells the two constructors apart: a context from Hosted passes the 7 of
            // the settings snapshot, one built directly from the catalogue passes 2048.
            Record(fmt::format("map cache mode {} count {}", static_cast<int32_t>(mode), count));
            auto cache = std::make_unique<TestMapCache>();
            // The table is copied when a context is built, so a test has to fill maps before that;
            // later entries do not reach an existing cache.
            cache->maps = maps;
            return cache;
        };
    }

    // The package "alpha" with the manifest and files.
    void Install(std::string_view manifest,
                 const std::map<std::string, std::string>& files = {{"rules/units.yaml", "Tank:\n    Speed: 3\n"}}) {
        // The folder is not emptied first. A second Install in the same test replaces the manifest
        // but leaves files of the first one that it does not write itself.
        fs::path folder = temp / "packages" / "alpha";
        Testing::WriteFileText(folder / "manifest.yaml", manifest);
        for (const auto& [name, text] : files) Testing::WriteFileText(folder / name, text);
        const std::vector<std::string> search = {(temp / "packages").string()};
        // Replaces the previous catalogue and destroys it, so the tests that install again first
        // dispose the context they built on the old one.
        installed = std::make_unique<InstalledPackages>(search, std::vector<std::string>{});
        ASSERT_TRUE(installed->Contains("alpha"));
    }

    std::shared_ptr<ContentContextOptions> Options(std::vector<TypedService> services,
                                                   ContentContextMode mode = ContentContextMode::Standard,
                                                   ContentLoaderFilter filter = IdentityLoaderFilter()) {
        auto overrides = std::make_shared<UserSettings::OverrideTable>();
        // Gives the table one known entry. The private mode can then be checked both for having a
        // table of its own and for having the same content in it.
        overrides->Add("Speed", Int2Pair(2, 1));
        // Kept in the fixture so that a test can compare the context's table with this one by
        // address. Every call of Options replaces it, so the comparison has to come before the
        // next call.
        snapshot = std::make_shared<ContentSettingsSnapshot>("tesk", std::make_shared<GraphicsSettings>(),
                                                             std::move(overrides), 7);
        return ContentContextOptions::Create(std::make_shared<ContentServiceSet>(std::move(services)),
                                             std::move(filter), snapshot, mode, MapCacheKind::Previews);
    }

    // Builds a context the way a host does, with options, a storage key and a dispatcher of its
    // own. With takeServices the context takes the service set out of the options and disposes it;
    // without it the set is only borrowed and stays with the options.
    std::unique_ptr<ContentContext> Hosted(std::shared_ptr<ContentContextOptions> options, bool takeServices = true,
                                           bool showLoadScreen = false) {
        return std::make_unique<ContentContext>(runtime, installed->LoadManifest("alpha", "manifest.yaml"), *installed,
                                                "alpha", "manifest.yaml", StorageKey::Default(), std::move(options),
                                                std::make_shared<GameThreadDispatcher>(), showLoadScreen, true,
                                                takeServices);
    }

    // Declared first and so destroyed last: the folder is still there when the catalogue that
    // reads from it goes away.
    Testing::TempDirectory temp;
    TypeRegistry registry;
    ContentRuntime runtime{registry};
    std::unique_ptr<InstalledPackages> installed;
    std::shared_ptr<const ContentSettingsSnapshot> snapshot;
    std::map<std::string, std::shared_ptr<ContentPackage>> maps;
};

TEST_F(ContentContextTest, LoadsAnInstalledPackageAndDisposesItOnce) {
    Install(std::string(StandardManifest) + "LayoutFiles:\n    ui/menu.yaml\nFileList17:\n    ui/values.yaml\n",
            {{"rules/units.yaml", "Tank:\n    Speed: 3\n"},
             {"ui/menu.yaml", "Container@main:\n"},
             {"ui/values.yaml", "Sizes:\n    ButtonHeight: 24\n"}});
    ContentContext context(runtime, installed->Get("alpha"), *installed, true);
    ASSERT_NE(context.Layouts(), nullptr);
    EXPECT_TRUE(context.Layouts()->Definitions().Contains("main"));
    EXPECT_EQ(&context.Layouts()->Context(), &context.AsLayoutContent());
    context.InitializeContentServices();
    // The value comes from ui/values.yaml, which FileList17 lists. The index is reached through a
    // static call and not through the context, so it is state shared beyond this context.
    EXPECT_EQ(WidgetDefinitionIndex::Values()->Get("ButtonHeight"), "24");

    EXPECT_TRUE(context.IsReady());
    EXPECT_TRUE(context.IsOwnerThread());
    EXPECT_EQ(context.Identity(), PackageIdentity("alpha", "manifest.yaml"));
    EXPECT_TRUE(context.Storage().IsDefault());
    EXPECT_NE(dynamic_cast<GameThreadDispatcher*>(context.OwnerDispatcher().get()), nullptr);
    // A manifest of its own over the installed package.
    EXPECT_NE(context.Manifest(), &installed->Get("alpha"));
    // The two manifests are separate objects over one package, so disposing the context may drop
    // its manifest but has to leave the package open for the catalogue.
    EXPECT_EQ(context.Manifest()->Package(), installed->Get("alpha").Package());
    EXPECT_EQ(mountCount, 1);
    EXPECT_TRUE(context.FileSystem()->Exists("alpha|rules/units.yaml"));
    EXPECT_TRUE(context.FileSystem()->Exists("extra.txt"));
    EXPECT_EQ(context.Manifest()->CustomSectionsLoaded(), true);
    EXPECT_EQ(Localization::Shared().CurrentLanguage(), "en");
    ASSERT_NE(context.CurrentLoadScreen(), nullptr);
    // The cast holds because ContextObject in the manifest names TestScreen. One display is the
    // one made during construction.
    EXPECT_EQ(static_cast<TestScreen*>(context.CurrentLoadScreen())->displays, 1);
    // The screen is set up before the map cache is made. Contexts built with the load screen flag
    // off have neither a "screen init" nor a "screen dispose" event, as the lists of other tests
    // show.
    EXPECT_EQ(events, (std::vector<std::string>{"screen init Hello", "map cache mode 1 count 2048"}));
    EXPECT_EQ(context.DefinitionLoaderA(), nullptr);
    EXPECT_TRUE(context.LazyValueB()->Empty());
    // The standard context has no services.
    std::shared_ptr<Object> found;
    EXPECT_FALSE(context.TryGetService(TestScreen::StaticType(), found));

    std::vector<std::vector<TextEntry>> lists = context.ManifestListValues();
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].size(), 1u);
    EXPECT_EQ(lists[0][0].Key().View(), "Tank");

    // Drops the events of the construction, so that the list below holds both Dispose calls and
    // nothing else. A second teardown of the screen would show up there as a repeated event.
    events.clear();
    context.Dispose();
    context.Dispose();
    EXPECT_TRUE(context.IsDisposed());
    EXPECT_FALSE(context.IsReady());
    EXPECT_EQ(context.FileSystem(), nullptr);
    EXPECT_EQ(context.Manifest(), nullptr);
    EXPECT_EQ(disposals, (std::vector<std::string>{"extra"}));
    // The installed package stays with the catalogue.
    EXPECT_TRUE(installed->Get("alpha").Package()->Contains("manifest.yaml"));
    EXPECT_EQ(events, (std::vector<std::string>{"map loader stop", "map dispose", "screen dispose"}));
    // FileSystem and Manifest answer null after disposal, but a call that has to read files throws
    // instead of returning an empty list.
    EXPECT_THROW(context.ManifestListValues(), ObjectDisposedError);
}

TEST_F(ContentContextTest, DisposingThePublishedContentEmptiesTheCurrentSlot) {
    Install(StandardManifest);
    // The slot is shared by the whole process, so its former value is kept and put back at the end
    // for whatever runs next.
    WorldContent* before = CurrentContent::Get();
    {
        ContentContext context(runtime, installed->Get("alpha"), *installed, false);
        CurrentContent::Publish(&context);
        context.Dispose();
        // Dispose has to clear the slot when it holds this context; otherwise the slot would point
        // at a destroyed object once the scope ends.
        EXPECT_EQ(CurrentContent::Get(), nullptr);
    }
    CurrentContent::Publish(before);
}

TEST_F(ContentContextTest, StopsBackgroundServicesInOrderAndDisposesBoundObjectsLastFirst) {
    Install(StandardManifest);
    auto first = std::make_shared<ServiceFactory<1>>();
    auto second = std::make_shared<ServiceFactory<2>>();
    auto third = std::make_shared<ServiceFactory<3>>();
    // Services and bound factories are mixed on purpose: the teardown list then shows that each
    // kind is taken in reverse order by itself and not the whole registration list backwards.
    auto context = Hosted(Options({TypedService::Create<ServiceFactory<1>>(first),
                                   TypedService::Create<BoundFactory<1>>(std::make_shared<BoundFactory<1>>()),
                                   TypedService::Create<ServiceFactory<2>>(second),
                                   TypedService::Create<BoundFactory<2>>(std::make_shared<BoundFactory<2>>()),
                                   TypedService::Create<ServiceFactory<3>>(third)}));
    EXPECT_EQ(context->BoundObjects().size(), 2u);
    EXPECT_EQ(context->BackgroundServiceCount(), 3u);
    std::shared_ptr<ServiceFactory<2>> found;
    EXPECT_TRUE(context->TryGetService(found));
    EXPECT_EQ(found, second);
    // While the context tears down, lookups answer nothing.
    first->context = context.get();

    events.clear();
    context->Dispose();
    // Services go last started first, and each is disposed right after its own stop. The first
    // service is the exception in timing: it stays up until the map cache has stopped and gone.
    // The bound objects follow after all services, 2 before 1.
    EXPECT_EQ(events, (std::vector<std::string>{"stop 3", "dispose 3", "stop 2", "dispose 2", "map loader stop",
                                                "map dispose", "stop 1", "service found false", "dispose 1",
                                                "bound 2 dispose", "bound 1 dispose"}));
    EXPECT_EQ(context->BoundObjects().size(), 0u);
    EXPECT_FALSE(context->TryGetService(found));
    // The variable still held the second factory from the lookup above, so null here proves that a
    // failed lookup clears its result instead of leaving the old pointer.
    EXPECT_EQ(found, nullptr);
}

TEST_F(ContentContextTest, TeardownRaisesTheFirstFailureAndStillDisposesEverything) {
    Install(StandardManifest);
    auto first = std::make_shared<ServiceFactory<1>>();
    auto second = std::make_shared<ServiceFactory<2>>();
    second->failDispose = true; // the first failure
    auto bound = std::make_shared<BoundFactory<1>>();
    bound->fail = true; // a later one
    auto context =
        Hosted(Options({TypedService::Create<ServiceFactory<1>>(first), TypedService::Create<ServiceFactory<2>>(second),
                        TypedService::Create<BoundFactory<1>>(bound)}),
               true, true);
    events.clear();
    try {
        context->Dispose();
        // FAIL returns from the test function, so the checks below the block run only when the
        // expected error was raised.
        FAIL() << "no error";
    } catch (const InvalidOperationError& error) {
        // Service 2 is stopped before service 1 and before the bound objects, so its error comes
        // first. The later "bound 1 failed" does not replace it.
        EXPECT_STREQ(error.what(), "service 2 failed");
    }
    // Everything after the failing "dispose 2" still happens, down to the screen, which is present
    // because Hosted was called with the load screen flag on.
    EXPECT_EQ(events, (std::vector<std::string>{"stop 2", "dispose 2", "map loader stop", "map dispose", "stop 1",
                                                "dispose 1", "bound 1 dispose", "screen dispose"}));
    EXPECT_EQ(disposals, (std::vector<std::string>{"extra"}));
    EXPECT_EQ(context->FileSystem(), nullptr);
    EXPECT_EQ(context->Manifest(), nullptr);
    // The second call does nothing.
    events.clear();
    EXPECT_NO_THROW(context->Dispose());
    EXPECT_TRUE(events.empty());
}

TEST_F(ContentContextTest, AStopWithoutATaskIsRecordedAndTheOthersStillStop) {
    Install(StandardManifest);
    auto first = std::make_shared<ServiceFactory<1>>();
    auto second = std::make_shared<ServiceFactory<2>>();
    second->stop = StopKind::NoTask;
    auto third = std::make_shared<ServiceFactory<3>>();
    third->stop = StopKind::Faulted;
    auto context =
        Hosted(Options({TypedService::Create<ServiceFactory<1>>(first), TypedService::Create<ServiceFactory<2>>(second),
                        TypedService::Create<ServiceFactory<3>>(third)}));
    std::vector<CompletionTask::State> waited;
    events.clear();
    // The waiter sees the tasks that were given; the fault of the third is
    // the first error.
    EXPECT_THROW(context->StopBackgroundWork([&](const std::shared_ptr<CompletionTask>& task) {
        // Called once for each task handed out, in stop order. The rethrow is how the error inside
        // a faulted task gets to the context, which carries on with the remaining services and
        // raises the first error at the end.
        waited.push_back(task->Status());
        if (task->Status() == CompletionTask::State::Faulted) std::rethrow_exception(task->Errors().front());
    }),
                 IoError);
    EXPECT_EQ(events, (std::vector<std::string>{"stop 3", "dispose 3", "stop 2", "dispose 2", "map loader stop",
                                                "map dispose", "stop 1", "dispose 1"}));
    // Three services and the map loader make four stops, but service 2 gave no task, so there is
    // nothing to wait on for it: 4 - 1 = 3.
    EXPECT_EQ(waited.size(), 3u); // the third's, the map loader's, the first's
    EXPECT_FALSE(context->IsReady());
    std::shared_ptr<ServiceFactory<1>> found;
    EXPECT_FALSE(context->TryGetService(found));
    // An empty waiter is refused even though the background work has already been stopped.
    EXPECT_THROW(context->StopBackgroundWork({}), ArgumentNullError);
    // Teardown finds nothing left to stop; the map cache is disposed once.
    events.clear();
    EXPECT_NO_THROW(context->Dispose());
    EXPECT_TRUE(events.empty());
}

TEST_F(ContentContextTest, TeardownRefusesAStopThatHasNotFinished) {
    Install(StandardManifest);
    auto service = std::make_shared<ServiceFactory<1>>();
    service->stop = StopKind::Running;
    auto context = Hosted(Options({TypedService::Create<ServiceFactory<1>>(service)}));
    // The game-thread dispatcher cannot wait for it, so it must be done.
    EXPECT_THROW(context->Dispose(), InvalidOperationError);
    // The construction's events are still in the list, so only the last one is checked. The
    // service is disposed although its task never completed.
    EXPECT_EQ(events.back(), "dispose 1");
    EXPECT_TRUE(context->IsDisposed());
}

TEST_F(ContentContextTest, HostedArgumentFaultsComeBeforeAnythingIsMounted) {
    Install(StandardManifest);
    // Takes the arguments that the cases vary, so each call below spoils one of an otherwise valid
    // set. The returned temporary is built directly in its final place, which is why the context
    // needs no copy or move.
    auto context = [&](std::string id, std::string name, StorageKey key, std::shared_ptr<ContentContextOptions> o,
                       std::shared_ptr<OwnerThreadDispatcher> d) {
        return ContentContext(runtime, installed->LoadManifest("alpha", "manifest.yaml"), *installed, id, name, key, o,
                              d, false, true, true);
    };
    auto dispatcher = std::make_shared<GameThreadDispatcher>();
    auto key = StorageKey::Default();
    EXPECT_THROW(context("beta", "manifest.yaml", key, Options({}), dispatcher), ArgumentError);
    EXPECT_THROW(context("alpha", "other.yaml", key, Options({}), dispatcher), ArgumentError);
    // A default-constructed StorageKey is not StorageKey::Default(): the first is refused and the
    // second accepted.
    EXPECT_THROW(context("alpha", "manifest.yaml", StorageKey(), Options({}), dispatcher), ArgumentError);
    EXPECT_THROW(context("alpha", "manifest.yaml", key, nullptr, dispatcher), ArgumentNullError);
    // A cast can give the enumeration a value without a name, and the mode 7 has to be rejected as
    // out of range.
    EXPECT_THROW(context("alpha", "manifest.yaml", key, Options({}, static_cast<ContentContextMode>(7)), dispatcher),
                 ArgumentOutOfRangeError);
    EXPECT_THROW(context("alpha", "manifest.yaml", key, Options({}), nullptr), ArgumentNullError);
    EXPECT_THROW(ContentContext(runtime, nullptr, *installed, "alpha", "manifest.yaml", key, Options({}), dispatcher,
                                false, true, true),
                 ArgumentNullError);
    // Still zero after all seven calls, and no event either: the arguments are checked before the
    // mount loader, the load screen and the map cache come into play.
    EXPECT_EQ(mountCount, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(ContentContextTest, AFailingConstructorTearsDownWhatItBuiltAndRaisesItsOwnError) {
    Install(StandardManifest);
    auto first = std::make_shared<ServiceFactory<1>>();
    first->failDispose = true; // its teardown error is logged, not raised
    auto second = std::make_shared<ServiceFactory<2>>();
    second->failStart = true;
    auto bound = std::make_shared<BoundFactory<1>>();
    auto options =
        Options({TypedService::Create<BoundFactory<1>>(bound), TypedService::Create<ServiceFactory<1>>(first),
                 TypedService::Create<ServiceFactory<2>>(second)});
    // Kept before the construction, because the constructor takes the set out of the options.
    // Through this pointer the test can still see afterwards that the set was disposed.
    std::shared_ptr<ContentServiceSet> services = options->CurrentServices();
    Testing::CapturedLog log;
    try {
        Hosted(options);
        FAIL() << "no error";
    } catch (const IoError& error) {
        // Two errors compete here: the start of service 2 and the disposal of service 1 during the
        // clean-up. The caller gets the one that made the construction fail.
        EXPECT_STREQ(error.what(), "start 2 failed");
    }
    // Service 2 never came into being, so it has a start but no stop or dispose. What had been
    // built before it is taken down in the same order as in a normal teardown.
    EXPECT_EQ(events, (std::vector<std::string>{"map cache mode 1 count 7", "start 1", "start 2", "map loader stop",
                                                "map dispose", "stop 1", "dispose 1", "bound 1 dispose"}));
    // The mounts were released and the taken services disposed.
    EXPECT_EQ(disposals, (std::vector<std::string>{"extra"}));
    EXPECT_TRUE(services->IsDisposed());
    std::vector<std::string> lines = log.Lines();
    // The clean-up error takes two lines in the log: a heading that names the content, then the
    // type and text of the error.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "content: Releasing the partly loaded content alpha failed.");
    EXPECT_EQ(lines[1], "content: InvalidOperationError: service 1 failed");
}

TEST_F(ContentContextTest, DuplicateLayoutNamesFailTheConstruction) {
    Install(std::string(StandardManifest) + "LayoutFiles:\n    ui/a.yaml\n    ui/b.yaml\n",
            {{"ui/a.yaml", "Container@main:\n"}, {"ui/b.yaml", "Container@main:\n"}});
    // Both files define a layout named "main". The names are compared during construction, after
    // the mounts, so the release of the extra package is part of the check.
    EXPECT_THROW(ContentContext(runtime, installed->Get("alpha"), *installed, false), ContentError);
    EXPECT_EQ(disposals, (std::vector<std::string>{"extra"}));
}

TEST_F(ContentContextTest, AFailureAfterMountingReleasesTheMountsAndKeepsTheError) {
    // The sound loader list names a class nobody registered.
    Install("Packages: Recording\nContextObject: TestScreen\nTypeList24: Missing\n");
    EXPECT_THROW(ContentContext(runtime, installed->Get("alpha"), *installed, false), ContentError);
    EXPECT_EQ(mountCount, 1);
    EXPECT_EQ(disposals, (std::vector<std::string>{"extra"}));
    // The map cache already existed when the type list failed, so it is stopped and disposed like
    // in a full teardown.
    EXPECT_EQ(events, (std::vector<std::string>{"map cache mode 1 count 2048", "map loader stop", "map dispose"}));
}

TEST_F(ContentContextTest, ThePrivateModeKeepsItsOwnOverridesAndLeavesTheTranslationsAlone) {
    // A translation file that does not exist fails the standard mode only.
    Install("Packages: Recording\nContextObject: TestScreen\nLocalisedFiles:\n    lang/missing.ftl\n");
    auto context = Hosted(Options({}, ContentContextMode::Private));
    ASSERT_NE(context->SectionOverrides(), nullptr);
    // A different address with an equal entry: the private mode works on a copy, so changes to its
    // table would not reach the snapshot.
    EXPECT_NE(context->SectionOverrides(), snapshot->Get());
    EXPECT_EQ(context->SectionOverrides()->Get("Speed"), Int2Pair(2, 1));
    context->Dispose();

    // The same manifest now fails, because the standard mode does read the listed translation
    // file.
    EXPECT_THROW(Hosted(Options({})), FileNotFoundError);
    Install("Packages: Recording\nContextObject: TestScreen\n");
    auto shared = Hosted(Options({}));
    // The standard mode uses the snapshot's table itself. The snapshot compared here is the one
    // made by the Options call just before, not the one from the private context.
    EXPECT_EQ(shared->SectionOverrides(), snapshot->Get());
}

TEST_F(ContentContextTest, SharedServicesStayWithTheOptions) {
    Install(StandardManifest);
    auto bound = std::make_shared<BoundFactory<1>>();
    auto options = Options({TypedService::Create<BoundFactory<1>>(bound)});
    auto context = Hosted(options, false);
    std::shared_ptr<BoundFactory<1>> found;
    EXPECT_TRUE(context->TryGetService(found));
    // The context only borrows the set, and as long as it does, the options refuse to hand the set
    // to anybody else.
    EXPECT_THROW(options->TakeServices(), InvalidOperationError); // a lease is alive
    context->Dispose();
    std::shared_ptr<ContentServiceSet> services = options->CurrentServices();
    ASSERT_NE(services, nullptr);
    // Disposing the borrower ends the loan and nothing more. The set goes when its owner, the
    // options, is disposed below.
    EXPECT_FALSE(services->IsDisposed());
    options->Dispose();
    EXPECT_TRUE(services->IsDisposed());
}

TEST_F(ContentContextTest, HostedChecksOfTheLoaderFilterAndTheServices) {
    Install(StandardManifest);
    // A filter may exchange a loader, but its result must still be a loader. Null and an object of
    // another kind are both refused.
    auto nullFilter = [](std::shared_ptr<Object>) { return std::shared_ptr<Object>(); };
    EXPECT_THROW(Hosted(Options({}, ContentContextMode::Standard, nullFilter)), InvalidOperationError);
    auto otherFilter = [](std::shared_ptr<Object>) { return std::shared_ptr<Object>(std::make_shared<TestScreen>()); };
    EXPECT_THROW(Hosted(Options({}, ContentContextMode::Standard, otherFilter)), InvalidOperationError);
    // Covers both filters: the replacement is checked before anything is mounted.
    EXPECT_EQ(mountCount, 0);
    // One type registered twice does not map back to the second instance.
    auto twice = Options({TypedService::Create<BoundFactory<1>>(std::make_shared<BoundFactory<1>>()),
                          TypedService::Create<BoundFactory<1>>(std::make_shared<BoundFactory<1>>())});
    EXPECT_THROW(Hosted(twice), InvalidOperationError);
    auto nothing = std::make_shared<ServiceFactory<1>>();
    // A factory that starts nothing is an error; the context does not simply go on with one
    // service fewer.
    nothing->returnNull = true;
    EXPECT_THROW(Hosted(Options({TypedService::Create<ServiceFactory<1>>(nothing)})), InvalidOperationError);
}

TEST_F(ContentContextTest, TypeNamedLoadersComeFromTheirSections) {
    // The section supplies the ending of the class name: "Type: Line" under
    // DefinitionLoaderSection leads to LineDefinitionLoader.
    Install(std::string(StandardManifest) +
                "DefinitionLoaderSection:\n    Type: Line\nFileList16:\n    defs/a.txt\n    defs/b.txt\n",
            {{"defs/a.txt", "first\nrest"}, {"defs/b.txt", "second"}});
    ContentContext context(runtime, installed->Get("alpha"), *installed, false);
    ASSERT_NE(context.DefinitionLoaderA(), nullptr);
    EXPECT_EQ(static_cast<LineDefinitionLoader*>(context.DefinitionLoaderA())->context_, &context);
    EXPECT_EQ(context.DefinitionLoaderB(), nullptr);
    auto table = context.LazyValueB();
    // The table is built once and kept, so a second request returns the same pointer without
    // reading the files again.
    EXPECT_EQ(table, context.LazyValueB());
    ASSERT_EQ(table->Count(), 2u);
    EXPECT_EQ(table->Get("second")->Id(), "second");
    context.Dispose();

    // A named class that is missing or cannot be made from the context.
    for (std::string_view type : {"Nothing", "Plain"}) {
        Install(fmt::format("{}AuxiliaryLoaderSection:\n    Type: {}\n", StandardManifest, type));
        try {
            ContentContext failing(runtime, installed->Get("alpha"), *installed, false);
            // ADD_FAILURE does not leave the function, so the loop still tries the other name.
            ADD_FAILURE() << type;
        } catch (const InvalidOperationError& error) {
            // "Nothing" names no registered class, and "Plain" names one that cannot be made from
            // a context. Both errors quote the full class name, such as 'PlainSequenceLoader',
            // which tells a manifest's author what was looked for.
            EXPECT_NE(std::string(error.what()).find(fmt::format("'{}SequenceLoader'", type)), std::string::npos);
        }
    }
    // Files to read and no loader.
    Install(std::string(StandardManifest) + "FileList16:\n    defs/a.txt\n", {{"defs/a.txt", "x"}});
    ContentContext unnamed(runtime, installed->Get("alpha"), *installed, false);
    // The construction itself succeeds: a missing loader matters only when the table is asked for.
    EXPECT_THROW(unnamed.LazyValueB(), InvalidOperationError);
}

TEST_F(ContentContextTest, DefaultRulesBuildOnAWorkerWhileTheOwnerRefreshesTheLoadScreen) {
    Install(StandardManifest);
    auto rules = std::make_shared<TestRules>();
    // Has to be well above the 40 ms slice in which the owner waits, or the build could end before
    // the first refresh and leave only two displays.
    rules->buildTime = std::chrono::milliseconds(150);
    runtime.Rules = rules;
    ContentContext context(runtime, installed->Get("alpha"), *installed, true);
    auto* screen = static_cast<TestScreen*>(context.CurrentLoadScreen());
    // Returns only when the worker is done, so the fields of the rules double can be read safely
    // from here on.
    std::shared_ptr<const MapRules> built = context.LazyValueA();
    ASSERT_NE(built, nullptr);
    EXPECT_NE(rules->buildThread, std::this_thread::get_id());
    EXPECT_GE(screen->displays, 3); // construction, the start, and at least one 40 ms slice
    EXPECT_EQ(context.LazyValueA(), built);

    // Off the owner thread it builds in place; its error reaches the caller.
    ContentContext second(runtime, installed->Get("alpha"), *installed, true);
    rules->buildTime = std::chrono::milliseconds(0);
    rules->failBuild = true;
    // Called on the owner thread, so the error arises on the worker and has to be carried back to
    // the caller.
    EXPECT_THROW(second.LazyValueA(), ContentError);
    std::thread other([&] { EXPECT_THROW(second.LazyValueA(), ContentError); });
    other.join();
    // A failed build is not kept: once the flag is cleared, the next request builds again and
    // succeeds.
    rules->failBuild = false;
    std::thread::id otherThread;
    std::thread again([&] {
        otherThread = std::this_thread::get_id();
        second.LazyValueA();
    });
    again.join();
    // Compared after the join, which also makes the other thread's writes to both ids visible
    // here.
    EXPECT_EQ(rules->buildThread, otherThread);

    runtime.Rules = nullptr;
    ContentContext noRules(runtime, installed->Get("alpha"), *installed, false);
    // A context can be built without rules; only the request for them fails.
    EXPECT_THROW(noRules.LazyValueA(), InvalidOperationError);
}

TEST_F(ContentContextTest, OpensAvailableMapsOnly) {
    Install(StandardManifest);
    runtime.Rules = std::make_shared<TestRules>();
    // Set before the context is built, because the cache double copies the table at that moment.
    maps["maps/small"] = Testing::MapPackage(Testing::MapText(8, 8, "1,1,6,6"), Testing::Format2Bytes(8, 8, {}));
    ContentContext context(runtime, installed->Get("alpha"), *installed, true);
    auto* screen = static_cast<TestScreen*>(context.CurrentLoadScreen());
    events.clear();
    EXPECT_THROW(
        {
            try {
                context.OpenMap("maps/absent");
            } catch (const InvalidOperationError& error) {
                EXPECT_STREQ(error.what(), "The map is not available: maps/absent");
                // The inner handler checks the text and throws on, so that EXPECT_THROW can check
                // the type of the same error.
                throw;
            }
        },
        InvalidOperationError);
    EXPECT_EQ(events, (std::vector<std::string>{"map get maps/absent"}));
    // One display comes from the construction and one from OpenMap, which shows the screen even
    // when the map then turns out to be absent.
    EXPECT_EQ(screen->displays, 2);

    events.clear();
    std::unique_ptr<GridMap> map = context.OpenMap("maps/small");
    EXPECT_EQ(map->Width(), 8);
    // The map refers to this very context as its content and not to a copy.
    EXPECT_EQ(&map->Content(), &context);
    EXPECT_EQ(events, (std::vector<std::string>{"map get maps/small", "map get maps/small", "prepare map 8x8"}));

    // With a presentation subsystem the map's graphics are readied too.
    auto presentation = std::make_shared<TestPresentation>();
    // Set after the context was built and still used by the next OpenMap, so the presentation is
    // taken from the runtime when it is needed.
    runtime.Presentation = presentation;
    events.clear();
    map = context.OpenMap("maps/small");
    // The graphics steps stand between the map requests and the rules, so PrepareLoadedMap sees a
    // map whose graphics are ready.
    EXPECT_EQ(events, (std::vector<std::string>{"map get maps/small", "map get maps/small", "static graphics",
                                                "sounds 0 true", "graphics", "map graphics", "prepare map 8x8"}));
    EXPECT_EQ(context.ContentGraphics(), presentation->graphics);

    runtime.MapCaches = nullptr;
    ContentContext noCache(runtime, installed->Get("alpha"), *installed, false);
    // Without a factory for the cache the construction goes through and the cache is null. Opening
    // a map is what fails.
    EXPECT_EQ(noCache.MapCache(), nullptr);
    EXPECT_THROW(noCache.OpenMap("maps/small"), InvalidOperationError);
}

// A frame loader the manifest can name; it accepts nothing.
class ListedFramesLoader final : public Object, public FrameLoader {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ListedFramesLoader>("ListedFramesLoader").Interface<FrameLoader>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool TryParseFrames(Stream&, std::string_view, Frames&) override { return false; }
};

TEST_F(ContentContextTest, TheGraphicsSourceReadsTheManifestsGraphicsLists) {
    // Registered before the context is built, since the type list is resolved during construction.
    registry.Add<ListedFramesLoader>();
    Install(std::string(StandardManifest) + "TypeList25: ListedFrames, PlainSequence\nFileList05:\n    seq.yaml\n"
                                            "FileList07:\n    cursors.yaml\nFileList08:\n    chrome.yaml\n",
            {{"rules/units.yaml", "Tank:\n    Speed: 3\n"},
             {"cursors.yaml", "Cursors:\n"},
             {"chrome.yaml", "buttons:\n    Image: ui.png\n"}});
    ContentContext context(runtime, installed->Get("alpha"), *installed, false);
    ContentGraphicsSource source(context);
    // TypeList25 names two classes, but PlainSequenceLoader does not implement FrameLoader, so one
    // of the two remains.
    ASSERT_EQ(source.FrameLoaders().size(), 1u);
    // The same address after the cast shows that the source points at the loader the context owns
    // and does not make a second one.
    EXPECT_EQ(source.FrameLoaders()[0], TypeCast<FrameLoader>(context.FormatLoadersB()[0].get()));
    EXPECT_EQ(source.SequenceLoader(), nullptr);
    EXPECT_EQ(std::vector<std::string>(source.SequenceFiles().begin(), source.SequenceFiles().end()),
              std::vector<std::string>{"seq.yaml"});
    EXPECT_EQ(source.CursorFiles()[0], "cursors.yaml");
    EXPECT_EQ(source.InterfaceImageFiles()[0], "chrome.yaml");
    EXPECT_EQ(&source.Files(), context.FileSystem());
    EXPECT_EQ(source.CursorPalette("cursor"), nullptr);

    // The set-up steps read the listed files: the chrome's collections and
    // an empty cursor section.
    ContentGraphicsSource::RebuildStaticCache(context);
    EXPECT_TRUE(StaticGraphicsCache::AllCollections().Contains("buttons"));
    // The collections are static and would otherwise outlast this test.
    StaticGraphicsCache::ReleaseAll();
    std::shared_ptr<Object> graphics = ContentGraphicsSource::LoadContentGraphics(context, GraphicsSettings());
    ASSERT_NE(TypeCast<GraphicsCaches>(graphics.get()), nullptr);
    EXPECT_TRUE(TypeCast<GraphicsCaches>(graphics.get())->Cursors()->Sequences().Empty());
    context.Dispose();
    // Braces are needed: with parentheses the macro's statement would declare a new variable named
    // context instead of building a source from the existing one.
    EXPECT_THROW(ContentGraphicsSource{context}, InvalidOperationError);
}

TEST_F(ContentContextTest, TheGraphicsPresentationSetsUpTheRendererThenRunsTheCacheSteps) {
    // Value 8 and Factor 3 turn up in the events below as margin 24, their product, and the single
    // Small entry as a font count of 1.
    Install(std::string(StandardManifest) + "DepthSection:\n    Value: 8\n    Factor: 3\n    Enabled: true\n"
                                            "FontsSection:\n    Fonts:\n        Small:\n            File: small.ttf\n"
                                            "            Size: 12\n",
            {{"rules/units.yaml", "Tank:\n    Speed: 3\n"}, {"small.ttf", "s"}});
    maps["maps/small"] = Testing::MapPackage(Testing::MapText(8, 8, "1,1,6,6"), Testing::Format2Bytes(8, 8, {}));
    Testing::UseSourceTreeAsEngineDirectory();
    Testing::RecordingPlatform platform;
    GraphicsSettings settings;
    settings.Mode = 0;
    QuadBatchRenderer& renderer = QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(platform, settings));
    // Runs on every way out, a failed assertion included. It stands after the platform and before
    // the contexts, so the contexts are destroyed first, then the renderer, and the platform last.
    struct Cleanup {
        ~Cleanup() {
            QuadBatchRenderer::Uninstall();
            PlatformPaths::ResetForTesting();
        }
    } cleanup;

    auto graphics = std::make_shared<TestScreen>();
    GraphicsContentPresentation::Steps steps;
    // Reads the renderer at the moment the step runs, so the event proves that fonts and margin
    // were set up beforehand. The steps capture locals by reference while the runtime outlives
    // this function, so they may run only while those locals exist.
    steps.RebuildStaticCache = [&](ContentContext&) {
        Record(fmt::format("static cache, fonts {}, margin {}", renderer.Fonts().Count(), renderer.DepthMargin()));
    };
    steps.LoadContentGraphics = [&](ContentContext&) -> std::shared_ptr<Object> {
        Record("content graphics");
        return graphics;
    };
    steps.LoadMapSprites = [](GridMap& map) { Record(fmt::format("map sprites {}x{}", map.Width(), map.Height())); };
    const ReadOnlyFileSystem* soundFiles = nullptr;
    steps.PreloadSounds = [&](std::span<const std::unique_ptr<Object>>, const ReadOnlyFileSystem& files) {
        // Only the address is kept, to be used after OpenMap has returned. Nothing is recorded, so
        // the sound step does not appear in the lists below.
        soundFiles = &files;
    };
    steps.ReleaseSounds = [] { Record("release sounds"); };
    runtime.Presentation = std::make_shared<GraphicsContentPresentation>(std::move(steps));
    runtime.Rules = std::make_shared<TestRules>();

    ContentContext context(runtime, installed->Get("alpha"), *installed, true);
    events.clear();
    context.InitializeContentServices();
    EXPECT_EQ(events, (std::vector<std::string>{"static cache, fonts 1, margin 24", "content graphics"}));
    EXPECT_EQ(context.ContentGraphics(), graphics);
    ASSERT_NE(DepthSection::Of(*context.Manifest()), nullptr);

    events.clear();
    std::unique_ptr<GridMap> map = context.OpenMap("maps/small");
    // Opening a map repeats the static cache and content graphics steps that the initialization
    // already ran, and then adds the map's own sprites.
    EXPECT_EQ(events,
              (std::vector<std::string>{"map get maps/small", "map get maps/small", "static cache, fonts 1, margin 24",
                                        "content graphics", "map sprites 8x8", "prepare map 8x8"}));
    // The map's files the sounds are read through outlive the set-up.
    ASSERT_NE(soundFiles, nullptr);
    // The call itself is the point: it goes through the kept address and needs the file system
    // behind it to be still alive.
    EXPECT_FALSE(soundFiles->Exists("no-such-sound.wav"));
    events.clear();
    context.Dispose();
    // After the map cache and the load screen, before the files go.
    EXPECT_EQ(events, (std::vector<std::string>{"map loader stop", "map dispose", "screen dispose", "release sounds"}));
    map.reset();

    // Without a depth section, or with it disabled, the margin is 0; steps
    // left out are done without.
    ContentContext second(runtime, installed->Get("alpha"), *installed, true);
    // Changed after the construction and still in time, because the margin is set when the content
    // services are initialized.
    second.Manifest()->Get<DepthSection>()->Enabled = false;
    runtime.Presentation = std::make_shared<GraphicsContentPresentation>(GraphicsContentPresentation::Steps{});
    second.InitializeContentServices();
    // The renderer had a margin of 24 from the first context, so 0 shows that a disabled section
    // resets it and does not just skip the setting.
    EXPECT_EQ(renderer.DepthMargin(), 0.0f);
    EXPECT_EQ(second.ContentGraphics(), nullptr);
}

} // namespace ContextTest
} // namespace Veltor
