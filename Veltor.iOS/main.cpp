// The veltor program: the Linux stand-in for the application's launch.
//
// Arguments are Key=Value words (a later one overrides an earlier one with
// the same key; words of another form are ignored). SupportDir=<folder>
// makes that existing folder the support directory, whose settings.yaml holds
// the user settings. ContentRoot=<folder> is searched for installed content
// packages (default: the settings' content folder) and Mod=<id> names the one
// to load (default: the settings' mod). The program loads that content,
// reports what it holds and releases it again. The rest of the engine
// start-up (window, frame loop, match) does not exist yet.

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/ContentManifest.h"
#include "Veltor.Game/Content/ContentPackage.h"
#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Content/InstalledPackages.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/MapCacheFactory.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Context/RulesContextCreator.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/CompletionTask.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/GameThreadQueue.h"
#include "Veltor.Game/Support/Logging.h"
#include "Veltor.Game/Support/PlatformPaths.h"
#include "Veltor.Game/Support/TypeRegistry.h"
#include "Veltor.Game/Support/Utf8Text.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSetSource.h"
#include "Veltor.iOS/Application/BuildSummary.h"
#include "Veltor.iOS/RegisterTypes.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// The launch argument that fixes the support directory.
constexpr std::string_view SupportDirectoryKey = "SupportDir";
// The folder searched for content packages, and the package to load.
constexpr std::string_view ContentRootKey = "ContentRoot";
constexpr std::string_view ModKey = "Mod";

std::string JoinKeys(const std::vector<Veltor::TextEntry>& entries) {
    std::string keys;
    for (const Veltor::TextEntry& entry : entries) {
        if (!keys.empty()) keys += ", ";
        keys += entry.Key().View();
    }
    return keys;
}

// Lists the maps the cache found and renders their previews on its loader
// thread, running the posts that bring them back meanwhile.
void ReportMaps(Veltor::MapCache& maps) {
    for (const auto& [folder, classification] : maps.MapFolders())
        fmt::print("  map folder {} (classification {})\n", folder->Name(), classification);
    std::vector<Veltor::MapCacheEntry*> entries = maps.Entries();
    for (Veltor::MapCacheEntry* entry : entries) {
        std::shared_ptr<const Veltor::MapEntryDetails> details = entry->Details();
        fmt::print("  map '{}' {} x {} ({})\n", details->Title, details->Width, details->Height,
                   entry->Uid().substr(0, 12));
        if (maps.PreviewMode()) maps.EnqueuePreview(*entry);
    }
    if (!entries.empty())
        fmt::print("  initial map: {}\n", maps.ChooseInitialMap(entries.front()->Uid()).value_or("none").substr(0, 12));
    std::shared_ptr<Veltor::CompletionTask> stopped = maps.RequestLoaderStop();
    while (!stopped->Wait(std::chrono::milliseconds(5))) Veltor::RunDueDelayedActions();
    Veltor::RunDueDelayedActions();
    for (Veltor::MapCacheEntry* entry : entries)
        if (entry->Preview())
            fmt::print("  preview of '{}': {} x {}\n", entry->Details()->Title, entry->Preview()->Size().X,
                       entry->Preview()->Size().Y);
}

// Loads the content the arguments name, reports it and disposes it.
void LoadContent(const Veltor::LaunchArguments& arguments, const Veltor::TypeRegistry& registry) {
    const Veltor::UserSettings& settings = Veltor::CurrentSettings();
    std::string root = arguments.GetValue(ContentRootKey, settings.Game.ContentFolder);
    std::string id = arguments.GetValue(ModKey, settings.Game.Mod);
    const std::vector<std::string> searchFolders = {root};
    Veltor::InstalledPackages installed(searchFolders, {});
    std::string ids;
    for (const std::string& each : installed.Ids()) ids += (ids.empty() ? "" : ", ") + each;
    fmt::print("content packages in {}: {}\n", root, ids.empty() ? "none" : ids);
    const Veltor::ContentManifest* manifest = installed.TryGet(id);
    if (manifest == nullptr)
        throw Veltor::InvalidOperationError(fmt::format("No content package '{}' is installed in {}.", id, root));

    // The rules subsystem reads the content's rule sets and the map cache
    // lists its maps; no graphics or sound subsystem is set up yet: the
    // content loads without them.
    Veltor::ContentRuntime runtime(registry);
    runtime.Rules = std::make_shared<Veltor::RulesContextCreator>(Veltor::Common::WithTerrainTileSets());
    runtime.MapCaches = Veltor::MakeMapCacheFactory();
    Veltor::ContentContext context(runtime, *manifest, installed, false);
    context.InitializeContentServices();
    fmt::print("loaded content {} ({}) from {}\n", context.PackageId(), context.Manifest()->Metadata().PrimaryText(),
               context.Manifest()->Package()->Name());
    for (const std::shared_ptr<Veltor::ContentPackage>& package : context.FileSystem()->MountedPackages())
        fmt::print("  mounted {}\n", package->Name());
    fmt::print("  translations in '{}'\n", Veltor::Localization::Shared().CurrentLanguage());
    fmt::print("  {} layout definitions\n", context.Layouts()->Definitions().Count());
    const std::vector<std::string>& ruleFiles = context.Manifest()->FileList04();
    std::vector<std::vector<Veltor::TextEntry>> rules = context.ManifestListValues();
    for (std::size_t i = 0; i < rules.size(); ++i)
        fmt::print("  rules {}: {} entries ({})\n", ruleFiles[i], rules[i].size(), JoinKeys(rules[i]));
    auto ruleSet = std::dynamic_pointer_cast<const Veltor::RuleSet>(context.LazyValueA());
    if (ruleSet != nullptr)
        fmt::print("  default rule set: entity descriptors {}\n", fmt::join(ruleSet->Descriptors().Keys(), ", "));
    if (auto* maps = dynamic_cast<Veltor::MapCache*>(context.MapCache())) ReportMaps(*maps);
    context.Dispose();
    installed.Dispose();
    fmt::print("content released\n");
}

} // namespace

int main(int argc, char** argv) {
    Veltor::TypeRegistry registry;
    Veltor::iOS::RegisterAllTypes(registry);

    fmt::print("Veltor real-time strategy engine\n");
    fmt::print("This build has:\n");
    for (const std::string& line : Veltor::iOS::BuildSummary()) fmt::print("  {}\n", line);
    fmt::print("  {} creatable classes registered\n", registry.Count());
    fmt::print("It loads content, its rules and its maps but does not yet start the engine: no window or match.\n");

    int status = 0;
    try {
        Veltor::LaunchArguments arguments = Veltor::LaunchArguments::FromCommandLine(argc, argv);
        for (const auto& [key, value] : arguments) fmt::print("argument {} = '{}'\n", key, value);

        std::string supportDirectory = arguments.GetValue(SupportDirectoryKey, {});
        if (!Veltor::TrimWhiteSpace(supportDirectory).empty())
            Veltor::PlatformPaths::SetSupportDirectoryOverride(supportDirectory);
        std::string path = Veltor::UserSettings::DefaultPath();
        std::error_code error;
        bool existed = std::filesystem::exists(path, error);
        Veltor::InitializeSettings(arguments);
        fmt::print("settings {} ({})\n", path, existed ? "read" : "not found: defaults");
        LoadContent(arguments, registry);
    } catch (const Veltor::Error& error) {
        fmt::print(stderr, "veltor: {}\n", error.what());
        status = 2;
    }
    // Settings that did not convert were logged; the log writer finishes them.
    Veltor::ShutdownLogging();
    return status;
}
