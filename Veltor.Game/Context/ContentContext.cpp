/*
 * Loads a content package into a working context and takes it apart again. Both constructors check
 * their arguments, fill a LoadPlan and run Load, which builds the file system, loaders, map cache
 * and services in order of need. Rules and definitions are built on first request under their own
 * locks, and opening a map sets up translations, sounds and graphics again for it. The ready and
 * disposed flags decide whether services can be found. Teardown runs in a fixed order, keeps going
 * past errors and reports the first one, also for a context whose loading failed half way.
 */
#include "Veltor.Game/Context/ContentContext.h"

#include "Veltor.Game/Context/ContentGraphicsSource.h"

#include "Veltor.Game/Content/Manifest/RulesDigest.h"
#include "Veltor.Game/Content/Services/BackgroundService.h"
#include "Veltor.Game/Content/Services/BackgroundServiceFactory.h"
#include "Veltor.Game/Content/Dispatchers/CompletionWaiter.h"
#include "Veltor.Game/Content/Services/ContentBoundFactory.h"
#include "Veltor.Game/Content/HostOptions/ContentContextOptions.h"
#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ContentMapCache.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/ContentPresentation.h"
#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Content/Services/ContentServiceLease.h"
#include "Veltor.Game/Content/Services/ContentServiceSet.h"
#include "Veltor.Game/Content/HostOptions/ContentSettingsSnapshot.h"
#include "Veltor.Game/Content/Manifest/DefinitionLoader.h"
#include "Veltor.Game/Content/Manifest/DefinitionLoaderSection.h"
#include "Veltor.Game/Content/Dispatchers/GameThreadDispatcher.h"
#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/Content/LoadScreen.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Content/Dispatchers/OwnerThreadDispatcher.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Content/Packages/PackageMountLoader.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/StringPool.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Map/ContentRuleSets.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapFileView.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Services/WidgetDefinitionIndex.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Simulation/CurrentContent.h"
#include "Veltor.Game/Support/Threading/CompletionTask.h"
#include "Veltor.Game/Support/DestructorGuard.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/FirstError.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Diagnostics/PerfTimer.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Veltor {

// What tells the two constructors apart once their checks have passed.
struct ContentContext::LoadPlan {
    bool ShowLoadScreen = false;
    // Hosted: the options, the host's filter applies to the mount loader
    // and missing loader sections are made (GetOrCreate).
    ContentContextOptions* Options = nullptr;
    // Read only when Options is set: true takes the options' services, false shares them.
    bool TakeServices = false;
    // A hosted context turns this off unless its mode is Standard, so that loading it leaves the
    // shared Localization as it is.
    bool InitializeTranslations = true;
    MapCacheKind MapCacheMode = MapCacheKind::Previews;
    int32_t PreviewCount = 1;
    std::shared_ptr<const OverrideTable> Overrides;
};

// Reads through the context at each call instead of holding the parts. It can therefore be made in
// the constructors' initialiser lists, before the manifest, file system and creator exist, but
// must not be asked for them until Load has set them.
class ContentContext::LayoutView final : public LayoutContent {
public:
    explicit LayoutView(ContentContext& context) : context_(&context) {}
    const ContentManifest& Manifest() const override { return *context_->manifest_; }
    const ReadOnlyFileSystem& FileSystem() const override { return *context_->fileSystem_; }
    ObjectCreator& Creator() override { return *context_->objectCreator_; }

private:
    // Not owned: the context owns this view and so outlives it.
    ContentContext* context_;
};

namespace {

// The preview count the process's settings give (at least 1).
int32_t SettingsPreviewCount() {
    // Without loaded settings a default GraphicsSettings gives the count. A setting of 0 or less
    // becomes 1.
    int32_t count = HasSettings() ? CurrentSettings().Graphics.MapPreviewCount : GraphicsSettings().MapPreviewCount;
    return std::max(count, 1);
}

// Makes a new table for each call, so a context holds its own and not a reference into the
// settings. The result is an empty table, not null, when no settings are loaded.
std::shared_ptr<const UserSettings::OverrideTable> SettingsOverrides() {
    if (!HasSettings()) return std::make_shared<const UserSettings::OverrideTable>();
    return std::make_shared<const UserSettings::OverrideTable>(CurrentSettings().Overrides);
}

} // namespace

ContentContext::ContentContext(const ContentRuntime& runtime, const ContentManifest& installedManifest,
                               const InstalledPackageCatalog& installedPackages, bool showLoadScreen)
    : runtime_(&runtime), installedPackages_(&installedPackages), layoutView_(std::make_unique<LayoutView>(*this)),
      ownerThreadId_(std::this_thread::get_id()) {
    // A bad id throws before the try block, when there is nothing yet to tear down.
    PackageIdentity identity(ValidatePackageId(installedManifest.Id()), std::string(ContentManifest::StandardFileName));
    packageId_ = std::string(identity.Id());
    manifestName_ = std::string(identity.Name());
    storageKey_ = StorageKey::Default();
    ownerDispatcher_ = std::make_shared<GameThreadDispatcher>();
    // Installed content has no options to bring services, so it gets a set of its own and
    // RegisterServices is not run for it.
    services_.store(std::make_shared<ContentServiceSet>());
    try {
        // A copy of its own: the installed manifest stays with the catalogue.
        manifest_ = std::make_unique<ContentManifest>(packageId_, installedManifest.Package(), manifestName_);
        LoadPlan plan;
        plan.ShowLoadScreen = showLoadScreen;
        plan.PreviewCount = SettingsPreviewCount();
        plan.Overrides = SettingsOverrides();
        Load(plan);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the partly loaded
        // members are released here. The call ends by rethrowing the error.
        AbandonConstruction(std::current_exception());
    }
}

ContentContext::ContentContext(const ContentRuntime& runtime, std::unique_ptr<ContentManifest> manifest,
                               const InstalledPackageCatalog& installedPackages, std::string packageId,
                               std::string manifestName, StorageKey storageKey,
                               std::shared_ptr<ContentContextOptions> options,
                               std::shared_ptr<OwnerThreadDispatcher> ownerDispatcher, bool showLoadScreen,
                               bool ownsPackage, bool takeServices)
    : runtime_(&runtime), installedPackages_(&installedPackages), layoutView_(std::make_unique<LayoutView>(*this)),
      ownerThreadId_(std::this_thread::get_id()) {
    // The checks come before any argument is stored, so a refused call runs no teardown and does
    // not dispose the package, even when ownsPackage is true.
    if (manifest == nullptr) throw ArgumentNullError("manifest");
    if (packageId.empty() || packageId != manifest->Id())
        throw ArgumentError(
            fmt::format("The package id '{}' is not the manifest's id '{}'.", packageId, manifest->Id()), "packageId");
    if (manifestName.empty() || manifestName != manifest->ManifestFile())
        throw ArgumentError(fmt::format("The manifest name '{}' is not the manifest's file '{}'.", manifestName,
                                        manifest->ManifestFile()),
                            "manifestName");
    if (!storageKey.IsSpecified())
        throw ArgumentError("The storage key of hosted content must be specified.", "storageKey");
    if (options == nullptr) throw ArgumentNullError("options");
    if (!IsDefined(options->Mode()))
        throw ArgumentOutOfRangeError(
            "options", fmt::format("The content mode {} is not defined.", static_cast<int32_t>(options->Mode())));
    if (!IsDefined(options->MapCacheMode()))
        throw ArgumentOutOfRangeError("options", fmt::format("The map cache mode {} is not defined.",
                                                             static_cast<int32_t>(options->MapCacheMode())));
    if (ownerDispatcher == nullptr) throw ArgumentNullError("ownerDispatcher");
    packageId_ = std::move(packageId);
    manifestName_ = std::move(manifestName);
    storageKey_ = std::move(storageKey);
    ownerDispatcher_ = std::move(ownerDispatcher);
    // Set before Load runs, so that a failed load also disposes a package handed over to this
    // context.
    ownsPackage_ = ownsPackage;
    manifest_ = std::move(manifest);
    try {
        const ContentSettingsSnapshot& settings = *options->Settings();
        LoadPlan plan;
        plan.ShowLoadScreen = showLoadScreen;
        // A plain pointer is enough: the options parameter lives until the constructor returns,
        // and the plan is not kept after Load.
        plan.Options = options.get();
        plan.TakeServices = takeServices;
        plan.InitializeTranslations = options->Mode() == ContentContextMode::Standard;
        plan.MapCacheMode = options->MapCacheMode();
        plan.PreviewCount = settings.PreviewCount();
        // The private mode keeps the overrides apart from every other
        // context; the others share the snapshot's cached table.
        plan.Overrides = options->Mode() == ContentContextMode::Private
                             ? std::shared_ptr<const OverrideTable>(settings.Copy())
                             : settings.Get();
        Load(plan);
    } catch (...) {
        AbandonConstruction(std::current_exception());
    }
}

ContentContext::~ContentContext() {
    // Dispose rethrows the first teardown error, and an exception must not leave a destructor, so
    // it runs under the guard. An explicit Dispose beforehand makes this a no-op.
    if (!IsDisposed()) RunInDestructor(fmt::format("the content {}", packageId_), [this] { Dispose(); });
}

// The order matters: the object creator makes the loaders, the file system takes them, and
// mounting fills it before translations or the load screen are made. A throw at any step leaves
// the later members null, which TeardownCore copes with.
void ContentContext::Load(const LoadPlan& plan) {
    objectCreator_ = std::make_unique<ObjectCreator>(*manifest_, runtime_->Types());
    std::vector<std::unique_ptr<PackageLoader>> loaders =
        objectCreator_->CreateAll<PackageLoader>(manifest_->TypeList28(), PackageLoaderKind);
    // The plain pointers are taken before ownership moves to the file system. They are valid only
    // as long as it is, so teardown clears them first.
    for (const std::unique_ptr<PackageLoader>& loader : loaders) packageLoaders_.push_back(loader.get());
    fileSystem_ = std::make_unique<ContentFileSystem>(packageId_, installedPackages_, std::move(loaders));

    const TextNode& packagesNode = manifest_->PackagesNode();
    std::shared_ptr<Object> mountLoader =
        objectCreator_->CreateByKind<PackageMountLoader>(packagesNode.Value().View(), MountLoaderKind);
    // The fields are loaded before the host's filter runs, so the filter receives a configured
    // loader.
    TypedObjectLoader::LoadFieldsFromTextNode(*mountLoader, packagesNode);
    if (plan.Options != nullptr) {
        mountLoader = plan.Options->LoaderFilter()(std::move(mountLoader));
        if (mountLoader == nullptr)
            throw InvalidOperationError(
                fmt::format("The loader filter of the content {} gave no package mount loader.", packageId_));
    }
    fileSystemLoader_ = mountLoader;
    // The filter may return a different object from the one it was given, so the type is checked
    // again before mounting.
    auto* mounter = TypeCast<PackageMountLoader>(mountLoader.get());
    if (mounter == nullptr)
        throw InvalidOperationError(fmt::format("The loader filter of the content {} gave a {}, not a package mount "
                                                "loader.",
                                                packageId_, mountLoader->Type().Name()));
    mounter->Mount(*fileSystem_, *objectCreator_);
    fileSystem_->TrimExcess();
    manifest_->LoadCustomSections(*objectCreator_);

    if (plan.InitializeTranslations)
        Localization::Shared().Initialize(CurrentLanguage(), manifest_->LocalisedFiles(), *fileSystem_);

    if (plan.ShowLoadScreen) {
        const TextNode& node = manifest_->ContextObjectNode();
        loadScreen_ = objectCreator_->CreateObject<LoadScreen>(node.Value().View());
        if (loadScreen_ == nullptr)
            throw InvalidOperationError(fmt::format("The load screen class '{}' of the content {} is unknown.",
                                                    node.Value().View(), packageId_));
        OrderedMap<std::string, std::string> settings;
        for (const TextEntry& child : node.Children())
            settings.Set(std::string(child.Key().View()), std::string(child.Node().Value().View()));
        // The screen receives a context that is still loading: the map cache and layout registry
        // are not there yet, and service lookups find nothing until ready_ is set.
        loadScreen_->Init(*this, settings);
        loadScreen_->Display();
    }

    layoutRegistry_ = std::make_unique<LayoutRegistry>(*layoutView_);

    // Without a map cache factory in the runtime mapCache_ stays null. Loading still succeeds, and
    // OpenMap is what refuses.
    if (runtime_->MapCaches)
        mapCache_ = runtime_->MapCaches(*this, plan.MapCacheMode, ownerDispatcher_, plan.PreviewCount);

    soundLoaders_ = objectCreator_->CreateAll<Object>(manifest_->TypeList24(), SoundLoaderKind);
    formatLoadersB_ = objectCreator_->CreateAll<Object>(manifest_->TypeList25(), FormatLoaderBKind);
    formatLoadersC_ = objectCreator_->CreateAll<Object>(manifest_->TypeList26(), FormatLoaderCKind);

    // Hosted content makes a missing loader section, so the section's own defaults apply.
    // Installed content passes null for a missing section and gets no loader of that kind.
    if (plan.Options != nullptr) {
        definitionLoaderAObject_ =
            CreateTypeNamedLoader(&manifest_->GetOrCreate<DefinitionLoaderSection>(), DefinitionLoader::StaticType());
        definitionLoaderB_ =
            CreateTypeNamedLoader(&manifest_->GetOrCreate<AuxiliaryLoaderSection>(), AuxiliaryLoader::StaticType());
    } else {
        definitionLoaderAObject_ =
            CreateTypeNamedLoader(manifest_->Get<DefinitionLoaderSection>(), DefinitionLoader::StaticType());
        definitionLoaderB_ =
            CreateTypeNamedLoader(manifest_->Get<AuxiliaryLoaderSection>(), AuxiliaryLoader::StaticType());
    }
    // A typed view of the object just made; definitionLoaderAObject_ keeps the ownership.
    definitionLoaderA_ = TypeCast<DefinitionLoader>(definitionLoaderAObject_.get());

    sectionOverrides_ = plan.Overrides;

    if (plan.Options != nullptr) {
        // The services must be stored before RegisterServices, which reads its list from
        // services_.
        if (plan.TakeServices)
            services_.store(plan.Options->TakeServices());
        else
            services_.store(plan.Options->ShareServices());
        RegisterServices();
    }
    // The release store pairs with the acquire load in LiveServices: a thread that sees true also
    // sees the members written above. For hosted content RegisterServices has already set it.
    ready_.store(true, std::memory_order_release);
}

template <class Section>
std::unique_ptr<Object> ContentContext::CreateTypeNamedLoader(const Section* section, const TypeInfo& loaderInterface) {
    // A manifest without the section, or a section without a type, names no
    // loader: the context then has none of this kind.
    if (section == nullptr || section->LoaderType.empty()) return nullptr;
    // The manifest names the class without its suffix: if the type were "Foo" and the suffix
    // "Loader", "FooLoader" would be looked up.
    std::string className = section->LoaderType + std::string(Section::ClassSuffix);
    const TypeInfo* type = objectCreator_->FindType(className);
    const ConstructorInfo* constructor = type == nullptr ? nullptr : type->CreationConstructor();
    // Only a constructor with exactly one parameter, named as the context argument, will do. The
    // count is tested before the first name is read.
    bool usable = constructor != nullptr && type->Is(loaderInterface) && constructor->ParameterNames().size() == 1 &&
                  constructor->ParameterNames()[0] == ContextArgumentName;
    if (!usable)
        throw InvalidOperationError(fmt::format("The loader class '{}' named by the manifest section {} is unknown, is "
                                                "not a {} or cannot be made from a content context.",
                                                className, Section::StaticType().Name(), loaderInterface.Name()));
    CreationArguments arguments;
    // The std::any holds a ContentContext*, and std::any_cast matches types exactly, so a
    // constructor must ask for that pointer type.
    arguments.Add(std::string(ContextArgumentName), std::any(this));
    return ObjectCreator::CreateUsingArgs(*constructor, arguments);
}

// Works in three rounds over one list: make the content-bound objects, check that each service can
// be found under its type, then start the background services. Starting comes last, so a failed
// check leaves no background service running. A throw in any round goes to the constructor, whose
// teardown releases what was already made.
void ContentContext::RegisterServices() {
    TypedServiceList items = services_.load()->Items();
    for (const TypedService& entry : *items) {
        auto* factory = TypeCast<ContentBoundFactory>(entry.Instance.get());
        if (factory == nullptr) continue;
        std::unique_ptr<Disposable> object = factory->Create(*this);
        if (object == nullptr)
            throw InvalidOperationError(fmt::format("The content-bound factory {} made no object for the content {}.",
                                                    entry.Instance->Type().Name(), packageId_));
        // The lock covers only the list; the factory has run before it is taken.
        std::lock_guard guard(membersLock_);
        boundObjects_.push_back(std::move(object));
    }
    // Lookups return nothing until this is set, so without it the check below would fail for the
    // first service. Background services can also look up services from their start.
    ready_.store(true, std::memory_order_release);
    // If two instances are listed under one type, the lookup can give only one of them, and the
    // check of the other throws.
    for (const TypedService& entry : *items) {
        if (!IsServiceRegistered(*entry.Type, entry.Instance.get()))
            throw InvalidOperationError(fmt::format("The service {} is not the one registered under {} (is the type "
                                                    "registered twice?).",
                                                    entry.Instance->Type().Name(), entry.Type->Name()));
    }
    for (const TypedService& entry : *items) {
        auto* factory = TypeCast<BackgroundServiceFactory>(entry.Instance.get());
        if (factory == nullptr) continue;
        std::shared_ptr<BackgroundService> service = factory->Start();
        if (service == nullptr)
            throw InvalidOperationError(
                fmt::format("The background service factory {} started no service.", entry.Instance->Type().Name()));
        std::lock_guard guard(membersLock_);
        backgroundServices_.push_back(std::move(service));
    }
}

// Compares the object itself, not just its type, so another instance registered under the same
// type counts as a failure.
bool ContentContext::IsServiceRegistered(const TypeInfo& type, const Object* instance) const {
    std::shared_ptr<Object> found;
    return TryGetService(type, found) && found.get() == instance;
}

// Null before loading has finished, once background work is being stopped and after disposal. The
// returned pointer shares ownership, so the set stays in memory for the caller even when teardown
// takes it out of services_ meanwhile.
std::shared_ptr<ContentServiceView> ContentContext::LiveServices() const {
    if (!ready_.load(std::memory_order_acquire) || disposed_.load(std::memory_order_acquire) != 0) return nullptr;
    return services_.load();
}

bool ContentContext::TryGetService(const TypeInfo& type, std::shared_ptr<Object>& service) const {
    // Cleared first, so a failed lookup does not leave the caller's former object in place.
    service.reset();
    std::shared_ptr<ContentServiceView> services = LiveServices();
    return services != nullptr && services->TryGet(type, service);
}

void ContentContext::AbandonConstruction(std::exception_ptr error) {
    // Marks the context as disposed without going through Dispose, so that the teardown error can
    // be kept apart from the constructor's error.
    disposed_.store(1);
    std::exception_ptr teardown = TeardownCore();
    if (teardown) {
        try {
            WriteLogLine(LogChannel, fmt::format("Releasing the partly loaded content {} failed.", packageId_));
            try {
                std::rethrow_exception(teardown);
            } catch (const std::exception& e) {
                WriteLogError(LogChannel, e);
            } catch (...) {
                WriteLogLine(LogChannel, "The error was not a standard exception.");
            }
        } catch (...) {
            // No log sink: the constructor's own error is what matters.
        }
    }
    // The load error is the one the caller sees; a teardown error is only logged. This function
    // does not return normally.
    std::rethrow_exception(error);
}

// The list is a copy made under the lock, but its pointers do not own the objects. They are valid
// only until StopBackgroundWork or Dispose releases them.
std::vector<Disposable*> ContentContext::BoundObjects() const {
    std::lock_guard guard(membersLock_);
    std::vector<Disposable*> result;
    for (const std::unique_ptr<Disposable>& object : boundObjects_) result.push_back(object.get());
    return result;
}

std::size_t ContentContext::BackgroundServiceCount() const {
    std::lock_guard guard(membersLock_);
    return backgroundServices_.size();
}

std::string ContentContext::CurrentLanguage() { return CurrentGameSettings().Language; }

// The rules subsystem is optional in the runtime, so a context can load without it and fails only
// when rules are asked for.
const ContentRuleSets& ContentContext::RequireRules() const {
    if (runtime_->Rules == nullptr)
        throw InvalidOperationError(
            fmt::format("The content {} has no rules subsystem to build rules with.", packageId_));
    return *runtime_->Rules;
}

// Does nothing on other threads, so the load screen is drawn only by the owner.
void ContentContext::FlushOnOwnerThread() {
    if (loadScreen_ != nullptr && IsOwnerThread()) loadScreen_->Display();
}

// On the owner thread the build runs on a worker while the owner waits, redraws the load screen
// and runs posted work. On any other thread the build simply runs in place. The caller gets the
// build's result or its exception either way.
std::shared_ptr<const MapRules>
ContentContext::InvokeOnOwnerThread(const std::function<std::shared_ptr<const MapRules>()>& build) {
    if (!IsOwnerThread()) return build();
    // The owner keeps the load screen alive while a worker builds.
    FlushOnOwnerThread();
    if (ownerDispatcher_ != nullptr) ownerDispatcher_->TryRunPending();
    CompletionTask task;
    std::shared_ptr<const MapRules> result;
    std::jthread worker([&] {
        SetCurrentThreadName("default-rules");
        // An exception that left the thread's function would end the process, so it is carried
        // over in the task.
        try {
            result = build();
            task.Complete();
        } catch (...) {
            task.Fault({std::current_exception()});
        }
    });
    // The owner keeps running its queue between waits. A build that posts work to the owner and
    // waits for it would otherwise never finish.
    while (!task.Wait(FlushInterval)) {
        FlushOnOwnerThread();
        if (ownerDispatcher_ != nullptr) ownerDispatcher_->TryRunPending();
    }
    // The result is read only after the join. If the loop above throws, the jthread is destroyed
    // first and joins, so the worker does not outlive the locals it refers to.
    worker.join();
    if (task.Status() == CompletionTask::State::Faulted) std::rethrow_exception(task.Errors().front());
    return result;
}

// The lock is held for the whole build, so callers that arrive meanwhile wait and get the same
// rules. The build itself must not call this or ForgetDefaultRules. If it throws, nothing is
// stored and the next call builds again.
std::shared_ptr<const MapRules> ContentContext::LazyValueA() {
    if (IsDisposed()) throw ObjectDisposedError("ContentContext");
    std::lock_guard guard(defaultRulesLock_);
    if (defaultRules_ == nullptr) {
        const ContentRuleSets& rules = RequireRules();
        defaultRules_ = InvokeOnOwnerThread([this, &rules] { return rules.BuildDefaultRules(*this); });
    }
    return defaultRules_;
}

// The next LazyValueA builds the rules anew. Callers that still hold the old rules keep them alive
// through their shared pointers.
void ContentContext::ForgetDefaultRules() {
    if (IsDisposed()) throw ObjectDisposedError("ContentContext");
    std::lock_guard guard(defaultRulesLock_);
    defaultRules_.reset();
}

// Reads the definition files on first request and keeps the table. It is stored only when
// complete: an error part way leaves nothing behind, and the next call starts from the first file.
std::shared_ptr<const ContentContext::DefinitionTable> ContentContext::LazyValueB() {
    if (IsDisposed()) throw ObjectDisposedError("ContentContext");
    std::lock_guard guard(definitionTableLock_);
    if (definitionTable_ != nullptr) return definitionTable_;
    const std::vector<std::string>& files = manifest_->FileList16();
    // Without listed files no loader is needed, and the result is an empty table.
    if (!files.empty() && definitionLoaderA_ == nullptr)
        throw InvalidOperationError(fmt::format("The content {} lists definition files but names no {}.", packageId_,
                                                DefinitionLoaderSection::StaticType().Name()));
    auto table = std::make_shared<DefinitionTable>();
    for (const std::string& file : files) {
        std::shared_ptr<const DefinitionItem> item = definitionLoaderA_->LoadDefinition(*fileSystem_, file);
        if (item == nullptr)
            throw InvalidOperationError(fmt::format("The definition loader read nothing from '{}'.", file));
        // Ids must be unique across the files. With the same id in two files, the error names the
        // later one in the manifest's order.
        if (table->Contains(item->Id()))
            throw ContentError(fmt::format("The definition id '{}' of '{}' is already taken.", item->Id(), file));
        table->Add(item->Id(), item);
    }
    definitionTable_ = std::move(table);
    return definitionTable_;
}

void ContentContext::InitializeContentServices() {
    if (IsDisposed()) throw ObjectDisposedError("ContentContext");
    InitializeContentServices(*fileSystem_);
    // Dropped after the call, not before: the sounds may still be read through the old map view
    // until the presentation has been given the package's files.
    mapFiles_.reset();
}

// Sets up again what depends on the current files: the widget index, static graphics,
// translations, sounds and graphics. Without a presentation only the index and the translations
// are done. The other two overloads end up here, with the package's files or with a map's view of
// them.
void ContentContext::InitializeContentServices(const ReadOnlyFileSystem& files, const TextNode* mapTranslations) {
    if (IsDisposed()) throw ObjectDisposedError("ContentContext");
    WidgetDefinitionIndex::Build(*layoutView_);
    ContentPresentation* presentation = runtime_->Presentation.get();
    if (presentation != nullptr) presentation->RebuildStaticGraphics(*this);
    Localization::Shared().Initialize(CurrentLanguage(), manifest_->LocalisedFiles(), files, mapTranslations);
    if (presentation != nullptr) {
        presentation->PreloadContentSounds(soundLoaders_, files);
        contentGraphics_ = presentation->LoadGraphics(*this);
    }
}

void ContentContext::InitializeContentServices(const GridMap& map) {
    // The map's eighth section carries its translations. The view is kept:
    // the sound player reads the map's sounds through it later.
    auto files = std::make_unique<MapFileView>(map);
    // A map without that section passes null, so no map translations are given.
    InitializeContentServices(*files, map.SectionNode8 ? &*map.SectionNode8 : nullptr);
    mapFiles_ = std::move(files);
}

std::unique_ptr<GridMap> ContentContext::OpenMap(std::string_view mapId) {
    if (IsDisposed()) throw ObjectDisposedError("ContentContext");
    if (loadScreen_ != nullptr) loadScreen_->Display();
    if (mapCache_ == nullptr)
        throw InvalidOperationError(fmt::format("The content {} has no map cache to open maps from.", packageId_));
    // Checked before loading, so a map with any other status is refused before its package is
    // touched.
    if (mapCache_->Get(mapId).Status != ContentMapCache::AvailableStatus)
        throw InvalidOperationError(fmt::format("The map is not available: {}", mapId));
    std::unique_ptr<GridMap> map;
    {
        PerfTimer timer("Loading the map", 0.0f);
        map = GridMap::Load(*this, mapCache_->Get(mapId).Package);
        timer.Dispose();
    }
    // The map is not returned until its services and rules are ready. If that fails, the
    // unique_ptr frees the map.
    PrepareMap(*map);
    return map;
}

// Gives a map that did not come from the cache the same preparation as OpenMap. It takes ownership
// and hands the map back, so a throw destroys it.
std::unique_ptr<GridMap> ContentContext::PrepareNewMap(std::unique_ptr<GridMap> map) {
    if (IsDisposed()) throw ObjectDisposedError("ContentContext");
    if (map == nullptr) throw ArgumentNullError("map");
    PrepareMap(*map);
    return map;
}

// The services come first, so translations and graphics are in place when the map's own graphics
// and then its rules are prepared. A missing rules subsystem shows only at the last step, after
// the services have been switched to this map.
void ContentContext::PrepareMap(GridMap& map) {
    InitializeContentServices(map);
    if (runtime_->Presentation != nullptr) runtime_->Presentation->PrepareMapGraphics(map);
    PerfTimer timer("Preparing the map's rules", 0.0f);
    RequireRules().PrepareLoadedMap(*this, map);
    timer.Dispose();
}

std::string ContentContext::RulesFilesDigest() const {
    // Gives an empty string instead of throwing when the manifest or file system is gone, as after
    // disposal.
    if (manifest_ == nullptr || fileSystem_ == nullptr) return {};
    return RulesDigest::Of(*manifest_, *fileSystem_);
}

std::vector<std::vector<TextEntry>> ContentContext::ManifestListValues() const {
    if (IsDisposed()) throw ObjectDisposedError("ContentContext");
    StringPool pool;
    std::vector<std::vector<TextEntry>> result;
    // One inner list for each file, in the manifest's order, so result[i] belongs to
    // FileList04()[i]. A file without entries still takes its place.
    for (const std::string& name : manifest_->FileList04()) {
        std::unique_ptr<Stream> stream = fileSystem_->Open(name);
        result.push_back(ParseTextStream(*stream, SharedText(name), true, &pool));
    }
    return result;
}

namespace {

// The map cache's loader hands its last results to the owner thread and
// finishes only once they ran: on the owner thread, run the posted work
// (the dispatcher's own queue, or the game thread's) until the task is done.
void PumpOwnerUntilFinished(OwnerThreadDispatcher& owner, CompletionTask& task) {
    // Elsewhere the owner thread is free to run its own queue, so the caller's waiter can simply
    // wait.
    if (!owner.IsOwnerThread()) return;
    constexpr std::chrono::milliseconds PumpInterval{5};
    const bool gameThread = dynamic_cast<GameThreadDispatcher*>(&owner) != nullptr;
    while (!task.IsFinished()) {
        owner.TryRunPending();
        // For the game thread the dispatcher's queue is not all: delayed actions that have come
        // due are run as well.
        if (gameThread) RunDueDelayedActions();
        // Waits up to 5 ms for the task, which keeps the loop from spinning while posted work
        // still runs soon.
        task.Wait(PumpInterval);
    }
}

// Stops, waits for and disposes one service. Each step has its own guard, so a service that fails
// to stop is still disposed, and without a task the wait is left out.
void StopService(BackgroundService& service, const ContentContext::Waiter& waiter, FirstError& errors) {
    std::shared_ptr<CompletionTask> task;
    errors.Guard([&] {
        task = service.Stop();
        if (task == nullptr) throw InvalidOperationError("A background service gave no task when asked to stop.");
    });
    if (task != nullptr) errors.Guard([&] { waiter(task); });
    errors.Guard([&] { service.Dispose(); });
}

} // namespace

// Stops services and bound objects and returns the first error instead of throwing, so each later
// step still runs. Service lookups fail from the first line on.
std::exception_ptr ContentContext::StopBackgroundWorkCore(const Waiter& waiter) {
    ready_.store(false, std::memory_order_release);
    std::vector<std::shared_ptr<BackgroundService>> services;
    std::vector<std::unique_ptr<Disposable>> bound;
    {
        std::lock_guard guard(membersLock_);
        // Swapping the lists out means a second call finds them empty and stops nothing twice. The
        // stopping itself runs without the lock, so services may still call methods that take it.
        services.swap(backgroundServices_);
        bound.swap(boundObjects_);
    }
    FirstError errors;
    // The first service stops only after the map cache's loader, which may
    // still rely on it.
    for (std::size_t i = services.size(); i > 1; --i) StopService(*services[i - 1], waiter, errors);
    errors.Guard([&] {
        if (mapCache_ == nullptr) return;
        std::shared_ptr<CompletionTask> loader = mapCache_->QueuePreviewLoad();
        if (loader != nullptr) {
            // Runs before the waiter: if the owner thread blocked at once, the loader's last
            // results could not be delivered and the loader would not finish.
            PumpOwnerUntilFinished(*ownerDispatcher_, *loader);
            waiter(loader);
        }
        // The pointer stays set, and TeardownCore disposes the cache again, so the cache's Dispose
        // must accept a second call. That second call also covers a wait that threw before this
        // line.
        mapCache_->Dispose();
    });
    // With three services the order is the third, the second, the map cache and then the first.
    if (!services.empty()) StopService(*services.front(), waiter, errors);
    // Bound objects go in the reverse of the order they were made in, after the background
    // services have stopped.
    for (std::size_t i = bound.size(); i > 0; --i) errors.Guard([&] { bound[i - 1]->Dispose(); });
    errors.Guard([&] {
        // Destroyed only once all of them have been disposed, so one object's Dispose can still
        // reach another.
        bound.clear();
        services.clear();
    });
    return errors.Error();
}

// Leaves the context itself undisposed, with its manifest and files still there, but its services
// can no longer be found. The first error is thrown after all steps have been tried.
void ContentContext::StopBackgroundWork(const Waiter& waiter) {
    if (!waiter) throw ArgumentNullError("waiter");
    if (std::exception_ptr error = StopBackgroundWorkCore(waiter)) std::rethrow_exception(error);
}

// A dispatcher that can wait does so. With any other one the task must already have ended: a
// running task is an error instead of a block, and a faulted or cancelled one is thrown on to the
// caller.
void ContentContext::WaitForStopped(const std::shared_ptr<CompletionTask>& task) const {
    if (auto* waiter = dynamic_cast<CompletionWaiter*>(ownerDispatcher_.get())) return waiter->WaitForCompletion(*task);
    switch (task->Status()) {
    case CompletionTask::State::Running:
        throw InvalidOperationError(fmt::format("A background service of the content {} has not stopped, and its "
                                                "owner dispatcher cannot wait for it.",
                                                packageId_));
    case CompletionTask::State::Faulted: std::rethrow_exception(task->Errors().front());
    case CompletionTask::State::Cancelled:
        throw OperationCanceledError(
            fmt::format("Stopping a background service of the content {} was cancelled.", packageId_));
    case CompletionTask::State::Completed: break;
    }
}

void ContentContext::Dispose() {
    // The exchange lets exactly one caller tear down. A later or simultaneous call returns at
    // once, without waiting for the first to finish.
    if (disposed_.exchange(1) != 0) return;
    // Done before the teardown, so the context is no longer the current content while its parts
    // go.
    CurrentContent::ClearIf(this);
    if (std::exception_ptr error = TeardownCore()) std::rethrow_exception(error);
}

// Shared by Dispose and by a failed constructor, so members may still be null. Each step is
// guarded separately: a failure in one does not keep the later ones from running, and the first
// error is returned.
std::exception_ptr ContentContext::TeardownCore() {
    ready_.store(false, std::memory_order_release);
    // Taken out now, so lookups find nothing, but disposed only at the end, after the parts that
    // may use the services have gone.
    std::shared_ptr<ContentServiceView> services = services_.exchange(nullptr);
    FirstError errors;
    errors.Record(
        StopBackgroundWorkCore([this](const std::shared_ptr<CompletionTask>& task) { WaitForStopped(task); }));
    errors.Guard([&] {
        // Moving the cache into a local clears the member and destroys the object even if its
        // Dispose throws. The load screen and file system are handled the same way.
        std::unique_ptr<ContentMapCache> cache = std::move(mapCache_);
        if (cache != nullptr) cache->Dispose();
    });
    errors.Guard([&] {
        std::unique_ptr<LoadScreen> screen = std::move(loadScreen_);
        if (screen != nullptr) screen->Dispose();
    });
    // Before the loaders and files it holds go.
    errors.Guard([&] {
        if (ContentPresentation* presentation = runtime_->Presentation.get()) presentation->ReleaseContentSounds();
        mapFiles_.reset();
        graphicsSource_.reset();
    });
    errors.Guard([&] {
        // These pointers refer to loaders the file system owns, so they are cleared before it
        // goes.
        packageLoaders_.clear();
        std::unique_ptr<ContentFileSystem> files = std::move(fileSystem_);
        if (files != nullptr) files->Dispose();
    });
    // What the object creator made goes with it.
    errors.Guard([&] {
        layoutRegistry_.reset();
        // The plain pointer is cleared before the object it refers to is freed.
        definitionLoaderA_ = nullptr;
        definitionLoaderAObject_.reset();
        definitionLoaderB_.reset();
        soundLoaders_.clear();
        formatLoadersB_.clear();
        formatLoadersC_.clear();
        fileSystemLoader_.reset();
        // Goes after the objects it made, and before the manifest it was built on.
        objectCreator_.reset();
    });
    errors.Guard([&] {
        if (manifest_ != nullptr) manifest_->Dispose();
    });
    errors.Guard([&] {
        // The package is reached through the manifest, so the manifest object is kept until the
        // next step. A package this context does not own stays open for its owner.
        if (ownsPackage_ && manifest_ != nullptr && manifest_->Package() != nullptr) manifest_->Package()->Dispose();
    });
    errors.Guard([&] { manifest_.reset(); });
    errors.Guard([&] {
        // Shared services are left alone; only a set this context owns is disposed.
        if (ownsServices_ && services != nullptr) services->Dispose();
    });
    return errors.Error();
}

// MapContent

std::shared_ptr<const GridShape> ContentContext::Shape() const { return RequireRules().Shape(*this); }

std::shared_ptr<const MapRules> ContentContext::CreateMapRules(const GridMap& map, std::string_view tileSetId,
                                                               const RuleSections& sections) const {
    return RequireRules().CreateMapRules(*this, map, tileSetId, sections);
}

std::shared_ptr<const MapRules> ContentContext::CreateDefaultRules(std::string_view tileSetId) const {
    return RequireRules().CreateDefaultRules(*this, tileSetId);
}

// Made at the first request and kept until teardown. After disposal the answer is null, so the
// source is not made anew over released parts.
const GraphicsContent* ContentContext::Graphics() const {
    if (IsDisposed()) return nullptr;
    // The source reads the context and changes nothing of it.
    if (graphicsSource_ == nullptr)
        graphicsSource_ = std::make_unique<ContentGraphicsSource>(const_cast<ContentContext&>(*this));
    return graphicsSource_.get();
}

const TypeRegistry& ContentContext::ObjectTypes() const { return runtime_->Types(); }

LayoutContent& ContentContext::AsLayoutContent() const noexcept { return *layoutView_; }

} // namespace Veltor
