/*
 * Loads one content package from a folder and finds maps in it by uid or title. The constructor
 * builds a chain in which each step uses the earlier ones: type registry, runtime, package
 * catalogue, then the context that the map lookups read. The destructor disposes the context while
 * the others still exist, and the members are then destroyed in reverse order of declaration, so
 * that order in the class must stay. The static lookups take a context as a parameter and work
 * without an object of this class.
 */
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Content/Manifest/MapFoldersSection.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/MapCacheFactory.h"
#include "Veltor.Game/Context/RulesContextCreator.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponRules.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSetSource.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace Veltor::Common {

namespace {

constexpr std::string_view ManifestFileName = "manifest.yaml";

MapCache& MapsOf(const ContentContext& context) {
    // The cast gives null both when the context has no map cache and when it has one of another
    // type; the two cases get the same error.
    auto* maps = dynamic_cast<MapCache*>(context.MapCache());
    if (maps == nullptr) throw ArgumentError(fmt::format("The content {} has no maps.", context.PackageId()), "Map");
    return *maps;
}

// The package's id is its folder's name; a manifest that names its own
// files under another id ("sample|maps" in a folder "mysample") was copied
// under a new folder name and finds none of them. Empty when nothing
// disagrees.
std::string IdMismatch(const ContentContext& context) {
    const MapFoldersSection* folders =
        context.Manifest() != nullptr ? context.Manifest()->Get<MapFoldersSection>() : nullptr;
    if (folders == nullptr) return {};
    for (const auto& [name, classification] : folders->Folders()) {
        std::string_view folder = name;
        // The '~' is a prefix of the name and not part of the id: "~sample|maps" is compared as
        // "sample".
        if (folder.starts_with('~')) folder.remove_prefix(1);
        const std::size_t bar = folder.find(ContentManifest::NameSeparator);
        // Names without a separator carry no id and prove nothing, so the search goes on. The
        // first name with a foreign id is enough for the message.
        if (bar == std::string_view::npos || folder.substr(0, bar) == context.PackageId()) continue;
        // The text begins with a space because FindMapIn appends it directly to another message.
        return fmt::format(" The package's folder is named '{}', but its manifest names its files as '{}': the "
                           "folder's name and the package id in its manifest disagree (name the folder '{}').",
                           context.PackageId(), folder, folder.substr(0, bar));
    }
    return {};
}

} // namespace

// The constructor's default registrar. A caller that passes another function replaces this one, so
// that function must also add these modules if its content uses them.
void HeadlessMatchContent::RegisterEngineAndCommon(TypeRegistry& registry) {
    registry.AddModule(TypeRegistry::EngineModuleName, &Veltor::RegisterTypes);
    registry.AddModule("Veltor.Mods.Common", &Veltor::Common::RegisterTypes);
}

// The path is made absolute first, so that even "." yields a real folder name to use as the id. If
// a later step throws, the destructor does not run, but the members built so far are still
// released.
HeadlessMatchContent::HeadlessMatchContent(const std::filesystem::path& packageFolder, Registrar registerTypes)
    : folder_(std::filesystem::absolute(packageFolder).lexically_normal()) {
    if (registerTypes == nullptr) throw ArgumentNullError("registerTypes");
    // "content/sample/" names the folder "sample" as well.
    if (folder_.filename().empty()) folder_ = folder_.parent_path();
    // Checked before anything is built. The message shows the folder as the caller wrote it, not
    // the absolute form.
    if (!std::filesystem::is_regular_file(folder_ / ManifestFileName))
        throw ArgumentError(fmt::format("The content folder {} holds no {}.", packageFolder.string(), ManifestFileName),
                            "Content");
    registry_ = std::make_unique<TypeRegistry>();
    registerTypes(*registry_);
    runtime_ = std::make_unique<ContentRuntime>(*registry_);
    // Rules and map caches are set before the context is created below, because the context is
    // constructed from this runtime.
    runtime_->Rules = std::make_shared<RulesContextCreator>(WithWeapons(WithTerrainTileSets(), *registry_));
    runtime_->MapCaches = MakeMapCacheFactory();
    // The parent folder is searched, not the package itself: for "content/sample" that is
    // "content", where the id "sample" and its neighbours are found.
    const std::vector<std::string> searchFolders = {folder_.parent_path().string()};
    packages_ = std::make_unique<InstalledPackages>(searchFolders, std::vector<std::string>{});
    const std::string id = folder_.filename().string();
    // If no skipped package has this id either, the loop ends without a throw and Get below deals
    // with the missing id.
    if (packages_->TryGet(id) == nullptr) {
        // The folder has a manifest, so the catalogue skipped it: its error
        // says why, with the file and line.
        for (const InstalledPackages::SkippedPackage& skipped : packages_->Skipped())
            if (skipped.Id == id)
                throw ContentError(
                    fmt::format("The content package {} cannot be loaded: {}", folder_.string(), skipped.Reason));
    }
    context_ = std::make_unique<ContentContext>(*runtime_, packages_->Get(id), *packages_, false);
}

HeadlessMatchContent::~HeadlessMatchContent() {
    if (context_ == nullptr) return;
    // A destructor is noexcept by default, so an exception leaving it would end the program; the
    // failure is logged instead.
    try {
        context_->Dispose();
    } catch (const std::exception& error) {
        WriteLogLine(ContentContext::LogChannel, fmt::format("Closing the match content failed: {}", error.what()));
    }
}

void HeadlessMatchContent::ReloadRules() { context_->ForgetDefaultRules(); }

std::vector<std::string> HeadlessMatchContent::MapUids() const {
    std::vector<std::string> uids;
    // Entries are not filtered by status, so the list may hold uids of maps that FindMap refuses
    // as unavailable.
    for (MapCacheEntry* entry : MapsOf(*context_).Entries()) uids.push_back(entry->Uid());
    return uids;
}

std::optional<std::string> HeadlessMatchContent::FirstProblem(const ContentContext& context) {
    // Does its own cast instead of calling MapsOf: content without a map cache has no problem to
    // tell here, whereas MapsOf would throw.
    auto* maps = dynamic_cast<MapCache*>(context.MapCache());
    if (maps == nullptr || maps->ScanProblems().empty()) return std::nullopt;
    return maps->ScanProblems().front();
}

std::string HeadlessMatchContent::FindMap(std::string_view nameOrUid) const { return FindMapIn(*context_, nameOrUid); }

std::string HeadlessMatchContent::FindMapIn(const ContentContext& context, std::string_view nameOrUid) {
    std::vector<std::string> known;
    for (MapCacheEntry* entry : MapsOf(context).Entries()) {
        std::shared_ptr<const MapEntryDetails> details = entry->Details();
        const bool available = details != nullptr && details->Status == MapEntryDetails::AvailableStatus;
        std::string shown = details != nullptr && !details->Title.empty() ? details->Title : entry->Uid();
        // An unavailable map is skipped even when its uid or title matches. It is still listed
        // with its status for the error message; -1 stands for an entry without details.
        if (!available) {
            known.push_back(fmt::format("{} (status {})", shown, details == nullptr ? -1 : details->Status));
            continue;
        }
        // The first match in the cache's order wins, so of two available maps with the same title
        // the earlier one is returned. An empty text matches the first available map.
        if (nameOrUid.empty() || entry->Uid() == nameOrUid || details->Title == nameOrUid) return entry->Uid();
        known.push_back(std::move(shown));
    }
    // With an empty text the loop returns at the first available map, so getting here means there
    // is none.
    if (nameOrUid.empty()) {
        // A content error (a rules file, a map folder, a map) leaves no map
        // to play: the first of them is the cause to name.
        const std::vector<std::string>& problems = MapsOf(context).ScanProblems();
        if (!problems.empty())
            throw ContentError(fmt::format("The content {} has no playable map: {}{}", context.PackageId(),
                                           problems.front(), IdMismatch(context)));
        throw ArgumentError(fmt::format("The content {} has no playable map (its maps: {}).{}", context.PackageId(),
                                        known.empty() ? std::string("none") : fmt::format("{}", fmt::join(known, ", ")),
                                        IdMismatch(context)),
                            "Map");
    }
    // A map asked for by name is an ArgumentError even when the scan had problems; those are not
    // mentioned here.
    throw ArgumentError(fmt::format("The content {} has no map '{}' (its maps: {}).", context.PackageId(), nameOrUid,
                                    known.empty() ? std::string("none") : fmt::format("{}", fmt::join(known, ", "))),
                        "Map");
}

} // namespace Veltor::Common
