#pragma once

// The loaded content of one content package: its manifest, the object
// creator over the code modules it lists, the file system its packages are
// mounted into, the loaders it names, its map cache, an optional load
// screen, the lazily built default rules and definition table, and the
// services a host registered for it. Maps, rules, interface definitions,
// graphics and sounds are all loaded through one context.
//
// Two constructors: the standard one loads an installed package for the
// game (its own manifest copy, a game-thread dispatcher, no services); the
// hosted one takes what a host prepared (manifest, owner dispatcher,
// ContentContextOptions with services and a loader filter). Both run in
// this order: identity and checks, manifest, object creator, package
// loaders, file system, the mount loader (mount, trim), custom sections,
// translations, load screen, layouts, map cache, the other loaders, the
// override table, and (hosted) the services. A constructor that fails tears down what
// it built already (logging the teardown's errors) and raises its own error.
//
// The thread that runs the constructor owns the context. Teardown (Dispose,
// once) first stops the background work: the background services from the
// last to the second, the map cache's preview loader (the owner thread runs
// the posted work the loader waits for meanwhile), the first service, then
// the bound objects from the last to the first; then it disposes the
// map cache, the load screen, the file system, the object creator, the
// manifest, the manifest's package (when owned) and the services. No step
// stops the others: the first error is raised once all have run.

#include "Veltor.Game/Content/HostOptions/ContentModes.h"
#include "Veltor.Game/Content/Services/ContentServiceView.h"
#include "Veltor.Game/Content/Packages/PackageIdentity.h"
#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Map/MapContent.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/WorldContent.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Veltor {

class BackgroundService;
class CompletionTask;
class ContentContextOptions;
class ContentFileSystem;
class ContentGraphicsSource;
class ContentManifest;
class MapFileView;
class ContentMapCache;
class ContentRuleSets;
class ContentRuntime;
class DefinitionItem;
class DefinitionLoader;
class Disposable;
class InstalledPackageCatalog;
class LayoutContent;
class LayoutRegistry;
class LoadScreen;
class Object;
class ObjectCreator;
class OwnerThreadDispatcher;
class PackageLoader;
class ReadOnlyFileSystem;
class TextEntry;
class TextNode;

class ContentContext final : public MapContent, public WorldContent {
public:
    static constexpr std::string_view LogChannel = "content";
    // The kind labels of the loaders the manifest names ("No <kind> loader
    // named ..." when one is missing).
    static constexpr std::string_view PackageLoaderKind = "package";
    static constexpr std::string_view MountLoaderKind = "package mount";
    static constexpr std::string_view SoundLoaderKind = "sound";
    static constexpr std::string_view FormatLoaderBKind = "TypeList25 format";
    static constexpr std::string_view FormatLoaderCKind = "TypeList26 format";
    // The owner thread refreshes the load screen this often while it waits
    // for the default rules.
    static constexpr std::chrono::milliseconds FlushInterval{40};
    // The name under which the type-named loaders get the context.
    static constexpr std::string_view ContextArgumentName = "context";

    // Waits for the task of a stopping service (see StopBackgroundWork).
    using Waiter = std::function<void(const std::shared_ptr<CompletionTask>& task)>;
    using DefinitionTable = OrderedMap<std::string, std::shared_ptr<const DefinitionItem>>;
    using OverrideTable = UserSettings::OverrideTable;

    // Loads the installed package for the game. The override table and
    // the map preview count come from the process's settings (defaults
    // without them). The runtime and the catalogue must outlive the context.
    ContentContext(const ContentRuntime& runtime, const ContentManifest& installedManifest,
                   const InstalledPackageCatalog& installedPackages, bool showLoadScreen);

    // Loads a package for a host. ArgumentNullError for a null manifest,
    // options or dispatcher; ArgumentError when the id or the manifest name
    // is empty or not the manifest's, or the key is not specified;
    // ArgumentOutOfRangeError for an undefined mode. All of them are raised
    // before anything is made. With takeServices the context takes the
    // options' services for itself, otherwise it shares them.
    ContentContext(const ContentRuntime& runtime, std::unique_ptr<ContentManifest> manifest,
                   const InstalledPackageCatalog& installedPackages, std::string packageId, std::string manifestName,
                   StorageKey storageKey, std::shared_ptr<ContentContextOptions> options,
                   std::shared_ptr<OwnerThreadDispatcher> ownerDispatcher, bool showLoadScreen, bool ownsPackage,
                   bool takeServices);

    // Disposes the context when Dispose has not run (errors are logged).
    ~ContentContext() override;
    ContentContext(const ContentContext&) = delete;
    ContentContext& operator=(const ContentContext&) = delete;

    // The package id with the manifest file name.
    PackageIdentity Identity() const { return PackageIdentity(packageId_, manifestName_); }
    const std::string& PackageId() const noexcept { return packageId_; }
    const std::string& ManifestName() const noexcept { return manifestName_; }
    const StorageKey& Storage() const noexcept { return storageKey_; }
    const std::shared_ptr<OwnerThreadDispatcher>& OwnerDispatcher() const noexcept { return ownerDispatcher_; }
    const ContentRuntime& Runtime() const noexcept { return *runtime_; }

    // The members below are released by Dispose; after it they are null.
    ContentManifest* Manifest() const noexcept override { return manifest_.get(); }
    ObjectCreator* Creator() const noexcept override { return objectCreator_.get(); }
    ContentFileSystem* FileSystem() const override { return fileSystem_.get(); }
    // The digest of the manifest's rules files; empty once disposed.
    std::string RulesFilesDigest() const override;
    // Null without a map cache.
    ContentMapCache* MapCache() const noexcept { return mapCache_.get(); }
    // The widget layouts of the content's LayoutFiles.
    LayoutRegistry* Layouts() const noexcept { return layoutRegistry_.get(); }
    // The context as the layouts and widgets see it.
    LayoutContent& AsLayoutContent() const noexcept;
    LoadScreen* CurrentLoadScreen() const noexcept { return loadScreen_.get(); }
    // The file system's loaders that the manifest named (TypeList28).
    std::span<PackageLoader* const> PackageLoaders() const noexcept { return packageLoaders_; }
    std::span<const std::unique_ptr<Object>> SoundLoaders() const noexcept { return soundLoaders_; }
    std::span<const std::unique_ptr<Object>> FormatLoadersB() const noexcept { return formatLoadersB_; }
    std::span<const std::unique_ptr<Object>> FormatLoadersC() const noexcept { return formatLoadersC_; }
    // Null when the manifest names none.
    DefinitionLoader* DefinitionLoaderA() const noexcept { return definitionLoaderA_; }
    Object* DefinitionLoaderB() const noexcept { return definitionLoaderB_.get(); }
    // The mount loader that mounted the packages (after the host's filter).
    const std::shared_ptr<Object>& FileSystemLoader() const noexcept { return fileSystemLoader_; }
    // The override table the section definitions are built over: the
    // settings' (a private copy for hosted contexts in the private mode).
    const std::shared_ptr<const OverrideTable>& SectionOverrides() const noexcept { return sectionOverrides_; }
    // The graphics object made by InitializeContentServices (null before,
    // or without a presentation subsystem). Owner thread only.
    const std::shared_ptr<Object>& ContentGraphics() const noexcept { return contentGraphics_; }
    void SetContentGraphics(std::shared_ptr<Object> graphics) { contentGraphics_ = std::move(graphics); }
    // Always empty.
    std::span<const std::shared_ptr<Object>> SharedDefault() const noexcept { return {}; }
    // What the host's ContentBoundFactory services made, in service order.
    std::vector<Disposable*> BoundObjects() const;
    std::size_t BackgroundServiceCount() const;
    bool OwnsPackage() const noexcept { return ownsPackage_; }
    bool IsReady() const noexcept { return ready_.load(std::memory_order_acquire); }
    bool IsDisposed() const noexcept { return disposed_.load(std::memory_order_acquire) != 0; }
    std::thread::id OwnerThreadId() const noexcept { return ownerThreadId_; }

    // The default rule set, built on first use (on the owner thread by a
    // worker while the owner refreshes the load screen). InvalidOperationError
    // without a rules subsystem.
    std::shared_ptr<const MapRules> LazyValueA();
    // Drops the default rule set built so far, so that its next use builds
    // it again from the rules files as they are then (for a tool that
    // changes them between matches). Rule sets handed out already stay as
    // they were.
    void ForgetDefaultRules();
    // The definitions of the manifest's FileList16 by id, read on first use
    // through DefinitionLoaderA. InvalidOperationError when files are listed
    // but no loader is named; ContentError when two files give one id.
    std::shared_ptr<const DefinitionTable> LazyValueB();

    bool IsOwnerThread() const { return std::this_thread::get_id() == ownerThreadId_; }
    // Shows the load screen when there is one and the caller is the owner.
    void FlushOnOwnerThread();
    // Builds rules: inline on any thread but the owner; on the owner thread
    // on a worker, while the owner shows the load screen and runs the work
    // queued for it on the owner dispatcher every FlushInterval, so that a
    // build that posts owner-thread work and waits for it completes. The
    // build's error is raised here.
    std::shared_ptr<const MapRules> InvokeOnOwnerThread(const std::function<std::shared_ptr<const MapRules>()>& build);

    // The service registered under T, while the context is ready and not
    // disposed; otherwise false with a null result.
    template <class T>
    bool TryGetService(std::shared_ptr<T>& service) const {
        service.reset();
        std::shared_ptr<ContentServiceView> services = LiveServices();
        return services != nullptr && services->TryGet(service);
    }
    bool TryGetService(const TypeInfo& type, std::shared_ptr<Object>& service) const;

    // (Re)builds what depends on the content's files: the interface value
    // table (WidgetDefinitionIndex), static graphics, translations, sounds,
    // graphics. With a map, the map's own translations are the fallback.
    void InitializeContentServices();
    void InitializeContentServices(const ReadOnlyFileSystem& files, const TextNode* mapTranslations = nullptr);
    void InitializeContentServices(const GridMap& map);

    // The map of that id from the map cache, loaded, with the content
    // services following its files and its rules prepared for it.
    // InvalidOperationError without a map cache or for a map that is not
    // available (before any map is made).
    std::unique_ptr<GridMap> OpenMap(std::string_view mapId) override;
    // The same preparation for a new map; ArgumentNullError without one.
    std::unique_ptr<GridMap> PrepareNewMap(std::unique_ptr<GridMap> map) override;

    // Every file of the manifest's FileList04, parsed, in list order.
    std::vector<std::vector<TextEntry>> ManifestListValues() const;

    // Stops the background services and the map cache's preview loader
    // (handing each stop task to the waiter) and disposes the bound objects;
    // the context is no longer ready. ArgumentNullError for an empty waiter;
    // the first error of the steps is raised after all have run.
    void StopBackgroundWork(const Waiter& waiter);

    // Tears the context down once; later calls do nothing.
    void Dispose();

    // The waiter teardown uses: the owner dispatcher waits when it can
    // (CompletionWaiter); otherwise the task must be finished already
    // (InvalidOperationError), and a fault or cancellation is raised.
    void WaitForStopped(const std::shared_ptr<CompletionTask>& task) const;

    // MapContent
    std::shared_ptr<const GridShape> Shape() const override;
    std::shared_ptr<const MapRules> CreateMapRules(const GridMap& map, std::string_view tileSetId,
                                                   const RuleSections& sections) const override;
    std::shared_ptr<const MapRules> CreateDefaultRules(std::string_view tileSetId) const override;
    const TypeRegistry& ObjectTypes() const override;
    // A ContentGraphicsSource over this context, made on first use; null
    // once disposed.
    const GraphicsContent* Graphics() const override;

private:
    struct LoadPlan;
    // The content's services on the map's files, its graphics and its rules.
    void PrepareMap(GridMap& map);
    // LayoutContent over the context (its member names differ from the
    // context's own).
    class LayoutView;

    void Load(const LoadPlan& plan);
    // Tears down after a failed constructor and raises the constructor's
    // error.
    [[noreturn]] void AbandonConstruction(std::exception_ptr error);
    template <class Section>
    std::unique_ptr<Object> CreateTypeNamedLoader(const Section* section, const TypeInfo& loaderInterface);
    void RegisterServices();
    bool IsServiceRegistered(const TypeInfo& type, const Object* instance) const;
    std::shared_ptr<ContentServiceView> LiveServices() const;
    const ContentRuleSets& RequireRules() const;
    std::exception_ptr StopBackgroundWorkCore(const Waiter& waiter);
    std::exception_ptr TeardownCore();
    static std::string CurrentLanguage();

    const ContentRuntime* runtime_;
    const InstalledPackageCatalog* installedPackages_;
    mutable std::mutex membersLock_; // the two lists below
    std::vector<std::unique_ptr<Disposable>> boundObjects_;
    std::vector<std::shared_ptr<BackgroundService>> backgroundServices_;
    std::string packageId_;
    std::string manifestName_;
    StorageKey storageKey_;
    std::shared_ptr<OwnerThreadDispatcher> ownerDispatcher_;
    std::unique_ptr<ContentManifest> manifest_;
    std::unique_ptr<ObjectCreator> objectCreator_;
    std::unique_ptr<LayoutView> layoutView_;
    std::unique_ptr<LayoutRegistry> layoutRegistry_;
    std::unique_ptr<ContentMapCache> mapCache_;
    std::vector<PackageLoader*> packageLoaders_; // owned by the file system
    std::vector<std::unique_ptr<Object>> soundLoaders_;
    std::vector<std::unique_ptr<Object>> formatLoadersB_;
    std::unique_ptr<Object> definitionLoaderAObject_;
    DefinitionLoader* definitionLoaderA_ = nullptr;
    std::unique_ptr<Object> definitionLoaderB_;
    std::vector<std::unique_ptr<Object>> formatLoadersC_;
    std::shared_ptr<const OverrideTable> sectionOverrides_;
    std::shared_ptr<Object> fileSystemLoader_;
    std::unique_ptr<LoadScreen> loadScreen_;
    std::shared_ptr<Object> contentGraphics_;
    std::unique_ptr<ContentFileSystem> fileSystem_;
    // The files of the map whose content services were set up last; the
    // sound player reads through them until the next set-up.
    std::unique_ptr<MapFileView> mapFiles_;
    mutable std::unique_ptr<ContentGraphicsSource> graphicsSource_;
    std::mutex defaultRulesLock_;
    std::shared_ptr<const MapRules> defaultRules_;
    std::mutex definitionTableLock_;
    std::shared_ptr<const DefinitionTable> definitionTable_;
    std::atomic<std::shared_ptr<ContentServiceView>> services_;
    bool ownsPackage_ = false;
    bool ownsServices_ = true;
    std::atomic<bool> ready_{false};
    std::atomic<int32_t> disposed_{0};
    std::thread::id ownerThreadId_;
};

} // namespace Veltor
