/*
 * Keeps one map's metadata and package up to date and serves the map's files to its rules. An
 * update clones the current record, fills the clone from map text or remote details, and stores it
 * as the last step that can change what readers see of it, so an error while filling leaves the
 * old record in place. The package, its parent and its name share one lock, and the preview and
 * its request flag share another. Calls into the preview cache are made with neither lock held.
 * File lookups try the map's package first and then the content's file system.
 */
#include "Veltor.Game/Map/MapEntry.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/LocalizedTextBundle.h"
#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapPlayerSet.h"
#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

namespace {

// A '|' at any position counts, the first and last included.
bool IsQualified(std::string_view name) { return name.find('|') != std::string_view::npos; }

// Closes the stream however the reading ends.
struct ClosingStream {
    // May be null when the package gives no stream; users test it before reading, and the
    // destructor skips it.
    std::unique_ptr<Stream> File;
    ~ClosingStream() {
        if (File) File->Close();
    }
};

// Keeps the order of the text and fails as a whole on the first piece that does not parse, so a
// caller never gets a partial list. The second argument only names the value in the message.
std::vector<int32_t> IntegersOf(std::string_view text, std::string_view what) {
    std::vector<int32_t> numbers;
    for (std::string_view piece : InvariantText::SplitAtCommas(text, false)) {
        int32_t value = 0;
        if (!InvariantText::TryParseInt32(piece, value))
            throw ContentError(fmt::format("The {} \"{}\" holds something that is no number.", what, text));
        numbers.push_back(value);
    }
    return numbers;
}

// Trims spaces, but not tabs, and drops pieces with nothing else in them: "a, b c , ,d" gives "a",
// "b c" and "d".
std::vector<std::string> TextsOf(std::string_view text) {
    std::vector<std::string> texts;
    for (std::string_view piece : InvariantText::SplitAtCommas(text, false)) {
        std::size_t start = piece.find_first_not_of(' ');
        std::size_t end = piece.find_last_not_of(' ');
        if (start != std::string_view::npos) texts.emplace_back(piece.substr(start, end - start + 1));
    }
    return texts;
}

// The numbers go to IntRect in the order they are written; a count other than four is an error,
// not a partial rectangle.
IntRect RectOf(std::string_view text) {
    const std::vector<int32_t> n = IntegersOf(text, "bounds");
    if (n.size() != 4) throw ContentError(fmt::format("The bounds \"{}\" are not four numbers.", text));
    return IntRect(n[0], n[1], n[2], n[3]);
}

int32_t IntegerOf(const TextNode& node, std::string_view key) {
    int32_t value = 0;
    if (!InvariantText::TryParseInt32(node.Value().View(), value))
        throw ContentError(fmt::format("The map's {} \"{}\" is no number.", key, node.Value().View()));
    return value;
}

// The decoded bytes become the string unchanged; no character encoding is checked here.
std::string DecodedText(std::string_view base64) {
    const std::vector<uint8_t> bytes = Base64Decode(base64);
    return std::string(bytes.begin(), bytes.end());
}

// Wraps a copy of the entries in a node without a value of its own, so that top-level entries get
// the same lookup as a node's children.
OrderedMap<std::string, TextNode> Dictionary(std::span<const TextEntry> entries) {
    return TextNode(SharedText(), std::vector<TextEntry>(entries.begin(), entries.end())).ToDictionary();
}

// The list must not be null: callers test for that first, since for them null means no
// restriction. The comparison is exact, case included.
bool Contains(const std::vector<std::string>* list, std::string_view text) {
    return std::find(list->begin(), list->end(), text) != list->end();
}

} // namespace

// One unreadable spawn fails the whole call, and with it the load that asked for the cells.
std::shared_ptr<const std::vector<PackedCell>> MapEntry::SpawnCellsOf(std::span<const TextEntry> placements) {
    std::vector<PackedCell> cells;
    for (const TextEntry& placement : placements) {
        // Other entities are skipped before their location is looked at, so they may lack one.
        if (placement.Node().Value().View() != MapEntry::SpawnTypeName) continue;
        const TextEntry* location = placement.Node().EntryWithKey(MapEntry::LocationInitKey);
        if (location == nullptr)
            throw ContentError(fmt::format("The spawn {} has no location.", placement.Key().View()));
        const std::vector<int32_t> xy = IntegersOf(location->Node().Value().View(), "spawn location");
        if (xy.size() != 2) throw ContentError("A spawn location is not two numbers.");
        cells.emplace_back(xy[0], xy[1]);
    }
    // No spawns gives the shared empty list, so users of the record need no null test.
    if (cells.empty()) return MapMetadata::EmptySpawnCells();
    return std::make_shared<const std::vector<PackedCell>>(std::move(cells));
}

// Neither a package name nor a parent is set, so OpenedPackage() returns null until an update or
// SetOpenedPackage() supplies a package.
MapEntry::MapEntry(const MapEntryContent* content, std::string uid, int32_t gridType, MapEntryCache* cache)
    : cache_(cache), content_(content), uid_(std::move(uid)), metadata_(std::make_shared<const MapMetadata>(gridType)) {
}

// The package comes ready opened from the map and no parent is set, so after Dispose() this entry
// cannot open it again by name.
MapEntry::MapEntry(const GridMap& map, const MapEntryContent* content, MapEntryCache* cache)
    : cache_(cache), content_(content), uid_(map.Uid.value_or(std::string())),
      packageName_(map.Package ? map.Package->Name() : std::string()) {
    auto record = std::make_shared<MapMetadata>(map.GridTypeValue());
    std::span<const TextEntry> players = map.FirstEntryList.Entries();
    auto set = std::make_shared<const MapPlayerSet>(players);
    record->PlayablePlayers = set->PlayableCount();
    record->Players = std::move(set);
    record->SpawnCells = SpawnCellsOf(map.EntityEntries.Entries());
    record->Format = map.FormatVersion;
    record->Title = map.Title;
    record->Categories = map.Tags;
    record->Author = map.SecondaryText;
    record->TerrainSetId = map.TileSetId;
    record->Bounds = map.Bounds();
    record->SetStatus(MapEntryStatus::Available);
    record->Classification = 0;
    record->Flags = map.HeaderNumber;
    // Must come before SetCustomContent() below: that call is handed this entry, whose file
    // lookups go through the opened package.
    opened_ = map.Package;
    OrderedMap<std::string, TextNode> sections;
    // Entry i is stored under MapMetadata::SectionNames[i], so the order here must match that
    // table, and SectionCount may not exceed the eight pointers. A section the map lacks gets no
    // entry at all, instead of an empty one.
    const std::optional<TextNode>* nodes[] = {&map.SectionNode1, &map.SectionNode2, &map.SectionNode3,
                                              &map.SectionNode4, &map.SectionNode5, &map.SectionNode6,
                                              &map.SectionNode7, &map.SectionNode8};
    for (std::size_t i = 0; i < MapMetadata::SectionCount; ++i)
        if (*nodes[i]) sections.Add(std::string(MapMetadata::SectionNames[i]), **nodes[i]);
    record->SetCustomContent(*this, sections, nullptr);
    // Until this store the entry has no record, so nothing called from the constructor may use
    // Metadata() or its forwarders.
    metadata_.store(std::move(record));
}

MapEntry::~MapEntry() = default;

// The lock is held while the parent opens the package, so two threads asking at once share one
// opened package. The mutex is not recursive: OpenPackage() must not call back into anything here
// that takes packageLock_. A null result is not remembered, and the next call tries again.
std::shared_ptr<ContentPackage> MapEntry::OpenedPackage() {
    std::lock_guard guard(packageLock_);
    if (!opened_ && parent_ && !packageName_.empty())
        opened_ = parent_->OpenPackage(packageName_, content_ != nullptr ? content_->FileSystem() : nullptr);
    return opened_;
}

// Replaces only the opened package; the parent and the stored name stay as they were.
void MapEntry::SetOpenedPackage(std::shared_ptr<ContentPackage> package) {
    std::lock_guard guard(packageLock_);
    opened_ = std::move(package);
}

// The file view is const, but its first lookup may have to open the package. The cast allows that;
// only opened_ changes, under its lock.
std::shared_ptr<ContentPackage> MapEntry::PackageForFiles() const {
    return const_cast<MapEntry*>(this)->OpenedPackage();
}

// Returns what was there before any request, even if the cache answers at once. On an Available
// entry the first call returns null and asks the cache, a second returns null without asking, and
// after SetPreview(p) the calls return p.
std::shared_ptr<const Object> MapEntry::Preview() {
    bool request = false;
    std::shared_ptr<const Object> preview;
    {
        std::lock_guard guard(previewLock_);
        preview = preview_;
        if (!preview && !previewRequested_ && Status() == MapEntryStatus::Available) {
            // Set under the lock, so that of several threads finding no preview only one sends the
            // request.
            previewRequested_ = true;
            request = true;
        }
    }
    // Outside the lock: the cache may answer at once.
    if (request && cache_ != nullptr) cache_->RequestPreview(*this);
    return preview;
}

void MapEntry::SetPreview(std::shared_ptr<const Object> preview) {
    std::lock_guard guard(previewLock_);
    preview_ = std::move(preview);
    // Clearing the flag lets a null answer be followed by a new request from the next Preview()
    // call.
    previewRequested_ = false;
}

bool MapEntry::TryLocalized(std::string_view key, std::string& text, std::span<const MessageArgument> arguments) const {
    if (HasLocalizedText(key, text, arguments)) return true;
    // Only asked when the first lookup finds nothing, so a text found there wins over the map's
    // own translations. The local reference keeps the record and its bundle alive if another
    // thread publishes a new one meanwhile.
    const std::shared_ptr<const MapMetadata> record = Metadata();
    return record->Translations() != nullptr && record->Translations()->TryGetMessage(key, text, arguments);
}

std::string MapEntry::LocalizeOrKey(std::string_view key, std::span<const MessageArgument> arguments) const {
    std::string text;
    return TryLocalized(key, text, arguments) ? text : std::string(key);
}

std::shared_ptr<const MapRules> MapEntry::CreateBasicRules() const {
    if (content_ == nullptr) throw InvalidOperationError("A map entry without content has no rules.");
    const std::shared_ptr<const MapMetadata> record = Metadata();
    // Gives pointers into the record's sections, null for a section the map lacks. The record held
    // above must live until CreateRules() returns. Indexes count from 0, so at(4) is section 5.
    auto at = [&](std::size_t i) { return record->Sections[i] ? &*record->Sections[i] : nullptr; };
    return content_->CreateRules(*this, std::nullopt, {at(0), at(1), at(2), at(4), at(5)});
}

std::shared_ptr<const MapRules> MapEntry::CreateFullRules() const {
    if (content_ == nullptr) throw InvalidOperationError("A map entry without content has no rules.");
    const std::shared_ptr<const MapMetadata> record = Metadata();
    auto at = [&](std::size_t i) { return record->Sections[i] ? &*record->Sections[i] : nullptr; };
    // Unlike the basic rules, this passes the terrain set, and section 5 stands before section 4
    // in the list.
    return content_->CreateRules(*this, record->TerrainSetId, {at(0), at(1), at(2), at(4), at(3), at(6)});
}

void MapEntry::UpdateFromPackage(std::shared_ptr<ContentPackage> mapPackage, std::shared_ptr<ContentPackage> parent,
                                 int32_t classification, const std::vector<std::string>* compatible, int32_t gridType,
                                 const std::vector<std::vector<TextEntry>>* baseRuleFiles) {
    // Tested outside the try block, because the handler there reads the package's name.
    if (!mapPackage) throw ArgumentNullError("mapPackage");
    try {
        // The package goes by reference, not moved, so the handler can still name it; the parent
        // is not needed again and is moved.
        LoadFromPackage(mapPackage, std::move(parent), classification, compatible, gridType, baseRuleFiles);
    } catch (const std::exception& error) {
        WriteLogLine(LogChannel, fmt::format("The map '{}' did not load: {}", mapPackage->Name(), error.what()));
        throw;
    }
}

// Works in three stages: parse the text into a cloned record, swap in the new package so that
// custom content can read its files, then publish. Errors in the first stage need no undoing, as
// only local data has changed; errors while custom content or the preview is read put the old
// package back.
void MapEntry::LoadFromPackage(const std::shared_ptr<ContentPackage>& mapPackage,
                               std::shared_ptr<ContentPackage> parent, int32_t classification,
                               const std::vector<std::string>* compatible, int32_t gridType,
                               const std::vector<std::vector<TextEntry>>* baseRuleFiles) {
    std::vector<TextEntry> top;
    {
        // The inner scope closes the map text before other files of the package are opened.
        ClosingStream file{mapPackage->GetStream(GridMap::TextFileName)};
        if (!file.File)
            throw FileNotFoundError(fmt::format("The map package '{}' has no map text.", mapPackage->Name()),
                                    std::string(GridMap::TextFileName));
        top = ParseTextStream(*file.File, SharedText(mapPackage->Name() + std::string(GridMap::TextSourceSuffix)), true,
                              cache_ != nullptr ? cache_->Pool() : nullptr);
    }
    const OrderedMap<std::string, TextNode> yaml = Dictionary(top);
    // Starting from a clone means a key missing from the text keeps the previous value: without a
    // title line, the old title stays. Compatibility and spawn cells below are the exceptions and
    // are worked out anew each time.
    auto record = Metadata()->Clone();
    record->GridType = gridType;
    record->Classification = classification;
    const TextNode* format = yaml.Find(std::string(FormatKey));
    if (format != nullptr) {
        const int32_t number = IntegerOf(*format, FormatKey);
        // Format 10 is refused and 11 accepted. A text without the key skips this test and keeps
        // the format of the cloned record.
        if (number < MinimumFormat)
            throw ContentError(fmt::format("The map '{}' has format {}; format {} or later is needed.",
                                           mapPackage->Name(), number, MinimumFormat));
        record->Format = number;
    }
    if (const TextNode* n = yaml.Find(std::string(TitleKey))) record->Title = n->Value().View();
    if (const TextNode* n = yaml.Find(std::string(CategoriesKey))) record->Categories = TextsOf(n->Value().View());
    if (const TextNode* n = yaml.Find(std::string(TerrainSetKey))) record->TerrainSetId = n->Value().View();
    if (const TextNode* n = yaml.Find(std::string(AuthorKey))) record->Author = n->Value().View();
    if (const TextNode* n = yaml.Find(std::string(BoundsKey))) record->Bounds = RectOf(n->Value().View());
    if (const TextNode* n = yaml.Find(std::string(FlagsKey))) record->Flags = IntegerOf(*n, FlagsKey);
    const TextNode* compatibility = yaml.Find(std::string(CompatibilityKey));
    const std::string compatibilityText =
        compatibility != nullptr ? std::string(compatibility->Value().View()) : std::string(DefaultCompatibility);
    // A null list accepts every map. Otherwise the map's text must be in the list, and so must
    // "any" for a map that names none: with a list of just "x", a map without the key becomes
    // Unavailable. The rest of the map is still loaded.
    record->SetStatus(compatible != nullptr && !Contains(compatible, compatibilityText) ? MapEntryStatus::Unavailable
                                                                                        : MapEntryStatus::Available);
    const TextNode* entities = yaml.Find(std::string(EntitiesKey));
    record->SpawnCells = entities != nullptr ? SpawnCellsOf(entities->Children()) : MapMetadata::EmptySpawnCells();
    // The count and the set are replaced together; without the key both stay as cloned.
    if (const TextNode* players = yaml.Find(std::string(PlayersKey))) {
        auto set = std::make_shared<const MapPlayerSet>(players->Children());
        record->PlayablePlayers = set->PlayableCount();
        record->Players = std::move(set);
    }
    // The file view reads the new package while the record is made.
    std::shared_ptr<ContentPackage> previousPackage, previousParent;
    std::string previousName;
    {
        // All three change under one lock, so no reader can pair the new package with the old name
        // or parent. The old values are kept for the handler below.
        std::lock_guard guard(packageLock_);
        previousPackage = std::exchange(opened_, mapPackage);
        previousParent = std::exchange(parent_, parent);
        previousName = std::exchange(packageName_, mapPackage->Name());
    }
    try {
        record->SetCustomContent(*this, yaml, baseRuleFiles);
        if (cache_ != nullptr && cache_->KeepsPreviews() && mapPackage->Contains(GridMap::PreviewFileName)) {
            ClosingStream preview{mapPackage->GetStream(GridMap::PreviewFileName)};
            if (preview.File) {
                // Classification 1 decodes under the default limits, every other value under the
                // alternate ones.
                const auto& limits =
                    classification == 1 ? ImageDecodeLimits::Default() : ImageDecodeLimits::Alternate();
                try {
                    record->PreviewImage = std::make_shared<const RawImage>(*preview.File, *limits);
                } catch (...) {
                    RethrowNamingSource(fmt::format("{}:{}", mapPackage->Name(), GridMap::PreviewFileName));
                }
            }
        }
    } catch (...) {
        // The old package, parent and name return together, matching the old record, which is
        // still the published one.
        std::lock_guard guard(packageLock_);
        opened_ = std::move(previousPackage);
        parent_ = std::move(previousParent);
        packageName_ = std::move(previousName);
        throw;
    }
    record->PlatformValue = cache_ != nullptr ? cache_->PlatformValue(mapPackage->Name()) : 0;
    // Readers holding the old record keep it unchanged; those that ask from now on get the new one
    // whole.
    Publish(std::move(record));
}

void MapEntry::UpdateFromRemote(int32_t status, const TextNode* details, const DetailsCallback& onDetails) {
    // Called by the repository query for each answered map: one map's bad
    // details must not fail the others of its batch.
    try {
        // The null list means no compatibility test for maps that come through the query. An Error
        // raised by the callback is logged here as well, and by then the new record is already
        // published.
        UpdateFromRemote(status, details, nullptr, onDetails);
    } catch (const Error& error) {
        WriteLogLine(LogChannel, fmt::format("The details of the map '{}' did not load: {}", uid_, error.what()));
    }
}

void MapEntry::UpdateFromRemote(int32_t status, const TextNode* details, const std::vector<std::string>* compatible,
                                const DetailsCallback& onDetails) {
    auto record = Metadata()->Clone();
    record->SetStatus(static_cast<MapEntryStatus>(status));
    record->Classification = RemoteClassification;
    // For any status but DownloadAvailable the details are ignored: only status and classification
    // change, and the callback is not called. DownloadAvailable without details becomes
    // Unavailable, since there is nothing to offer.
    if (status != static_cast<int32_t>(MapEntryStatus::DownloadAvailable) || details == nullptr) {
        if (details == nullptr && status == static_cast<int32_t>(MapEntryStatus::DownloadAvailable))
            record->SetStatus(MapEntryStatus::Unavailable);
        Publish(std::move(record));
        return;
    }
    // A key that is there without a value counts as missing, so the fields below keep their cloned
    // values in both cases.
    auto text = [&](std::string_view key) -> std::optional<std::string> {
        const TextEntry* entry = details->EntryWithKey(key);
        if (entry == nullptr || !entry->Node().Value()) return std::nullopt;
        return std::string(entry->Node().Value().View());
    };
    bool downloadable = false;
    // Only these two spellings count; "TRUE", "1" or a missing key leave the map not downloadable,
    // and none of its other details are read.
    if (std::optional<std::string> flag = text(RemoteDownloadableKey))
        downloadable = *flag == "true" || *flag == "True";
    if (!downloadable) {
        record->SetStatus(MapEntryStatus::Unavailable);
        Publish(std::move(record));
        return;
    }
    if (auto v = text(TitleKey)) record->Title = *v;
    if (auto v = text(CategoriesKey)) record->Categories = TextsOf(*v);
    if (auto v = text(RemoteAuthorKey)) record->Author = *v;
    if (auto v = text(RemotePlayerCountKey)) record->PlayablePlayers = InvariantText::ParseInt32(*v);
    if (auto v = text(BoundsKey)) record->Bounds = RectOf(*v);
    if (auto v = text(TerrainSetKey)) record->TerrainSetId = *v;
    if (auto v = text(FormatKey)) record->Format = InvariantText::ParseInt32(*v);
    if (auto v = text(RemoteGridKey)) record->GridType = InvariantText::ParseInt32(*v);
    if (auto v = text(RemoteSpawnsKey)) {
        const std::vector<int32_t> numbers = IntegersOf(*v, "spawn points");
        std::vector<PackedCell> cells;
        // Takes the numbers in pairs: "4,7,9,2" gives the cells (4, 7) and (9, 2). The i + 1 test
        // keeps the second index inside the list, so a single number left at the end makes no
        // cell.
        for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
            cells.emplace_back(static_cast<int16_t>(numbers[i]), static_cast<int16_t>(numbers[i + 1]));
        record->SpawnCells = cells.empty() ? MapMetadata::EmptySpawnCells()
                                           : std::make_shared<const std::vector<PackedCell>>(std::move(cells));
    }
    if (cache_ != nullptr && cache_->KeepsPreviews())
        if (auto v = text(RemotePreviewKey)) {
            // Uses the same limits a package load uses for a classification other than 1, which
            // fits the remote classification of 4.
            MemoryStream png(Base64Decode(*v), false);
            record->PreviewImage = std::make_shared<const RawImage>(png, *ImageDecodeLimits::Alternate());
        }
    // Only names the source of the two texts parsed below; the entry's own uid does not change.
    const std::string id = text(RemoteIdKey).value_or(uid_);
    if (auto v = text(RemotePlayersKey)) {
        const std::vector<TextEntry> nodes =
            ParseTextString(DecodedText(*v), SharedText(id + std::string(RemotePlayersSuffix)), true);
        // The playable count is not taken from this set, as it is for a package, but from the
        // player count field above.
        auto set = std::make_shared<const MapPlayerSet>(nodes);
        record->Players = std::move(set);
    }
    std::vector<TextEntry> rules;
    if (auto v = text(RemoteRulesKey))
        rules = ParseTextString(DecodedText(*v), SharedText(id + std::string(RemoteRulesSuffix)), true);
    // Called even without rules, with an empty dictionary, so custom content is set again on every
    // full update.
    record->SetCustomContent(*this, Dictionary(rules), nullptr);
    const std::string compatibility = text(CompatibilityKey).value_or(std::string(DefaultCompatibility));
    if (compatible != nullptr && !Contains(compatible, compatibility)) record->SetStatus(MapEntryStatus::Unavailable);
    // Read before the record is moved away on the next line; after that the local pointer is
    // empty.
    const bool hasPreview = record->PreviewImage != nullptr;
    Publish(std::move(record));
    // Comes after publishing, so that the cache and the callback see the new record through this
    // entry. The callback also runs for a map just found incompatible.
    if (hasPreview && cache_ != nullptr) cache_->RequestPreview(*this);
    if (onDetails) onDetails(*this);
}

// Always returns a job, also when nothing starts, so callers must look at its Started value. The
// job points back to this entry without owning it, so the entry has to outlive the job's use of
// it.
std::shared_ptr<MapDownloadJob> MapEntry::Install(std::string source, std::string target) {
    auto job = std::make_shared<MapDownloadJob>();
    job->Entry = this;
    job->Source = std::move(source);
    job->Target = std::move(target);
    // Read once, so both comparisons see the same status even if another thread changes it.
    const MapEntryStatus status = Status();
    if ((status != MapEntryStatus::DownloadAvailable && status != MapEntryStatus::DownloadFailed) ||
        cache_ == nullptr || !cache_->DownloadsAllowed())
        return job;
    // Must come before StartDownload(): reset afterwards, it would wipe out progress or a result
    // the download had already reported.
    MarkDownloading();
    if (cache_->DownloadFolder() != nullptr) {
        job->Started = true;
        cache_->StartDownload(job);
        return job;
    }
    WriteLogLine(LogChannel, NoDownloadFolderText);
    // DownloadFailed is one of the two statuses Install() accepts, so the map can be tried again
    // later.
    Metadata()->SetStatus(MapEntryStatus::DownloadFailed);
    return job;
}

// Zeroes the progress first, so that the new status is not announced with the numbers of an
// earlier download. The status is written into the current record, without publishing a new one.
void MapEntry::MarkDownloading() {
    downloadCount_.store(0);
    downloadValue_.store(0);
    Metadata()->SetStatus(MapEntryStatus::Downloading);
}

void MapEntry::Invalidate() { Metadata()->SetStatus(MapEntryStatus::Unavailable); }

// Marks the entry first, then copies parent and name under the lock and deletes after releasing
// it. The opened package's own name is preferred to the stored one. With no parent, or one that is
// not writable, the cast gives null and only the status changes.
void MapEntry::Delete() {
    Metadata()->SetStatus(MapEntryStatus::Unavailable);
    std::shared_ptr<ContentPackage> parent;
    std::string name;
    {
        std::lock_guard guard(packageLock_);
        parent = parent_;
        name = opened_ ? opened_->Name() : packageName_;
    }
    if (auto* writable = dynamic_cast<WritableContentPackage*>(parent.get()); writable != nullptr && !name.empty())
        writable->Delete(name);
}

// Takes the package out under the lock and disposes of it afterwards, so no later caller is handed
// it and a second call does nothing. Parent and name stay, so for a package loaded from a parent,
// OpenedPackage() can open it again.
void MapEntry::Dispose() {
    std::shared_ptr<ContentPackage> opened;
    {
        std::lock_guard guard(packageLock_);
        opened = std::move(opened_);
        opened_.reset();
    }
    if (opened) opened->Dispose();
}

ContentMapCache::Entry MapEntry::ToCacheEntry() {
    ContentMapCache::Entry entry;
    entry.Status = static_cast<int32_t>(Status());
    // Tests the copied status, not the live one, so the package always goes with the status
    // reported beside it. For other statuses no package is opened.
    if (entry.Status == ContentMapCache::AvailableStatus) entry.Package = OpenedPackage();
    return entry;
}

std::unique_ptr<Stream> MapEntry::Open(std::string_view name) const {
    std::unique_ptr<Stream> stream;
    if (!TryOpen(name, stream))
        throw FileNotFoundError(fmt::format("The file '{}' is neither in the map nor in the content.", name),
                                std::string(name));
    return stream;
}

// A name in the map's package hides the same name in the content. If the package lists the name
// but gives no stream, the search goes on in the content instead of failing.
bool MapEntry::TryOpen(std::string_view name, std::unique_ptr<Stream>& stream) const {
    if (!IsQualified(name)) {
        std::shared_ptr<ContentPackage> package = PackageForFiles();
        if (package != nullptr && package->Contains(name)) {
            stream = package->GetStream(name);
            if (stream != nullptr) return true;
        }
    }
    ContentFileSystem* files = content_ != nullptr ? content_->FileSystem() : nullptr;
    // Without content, or without a file system in it, the answer is simply false.
    return files != nullptr && files->TryOpen(name, stream);
}

// Searches in the order TryOpen() does but opens no stream, so a listed file counts even if
// opening it would give none.
bool MapEntry::Exists(std::string_view name) const {
    if (!IsQualified(name)) {
        std::shared_ptr<ContentPackage> package = PackageForFiles();
        if (package != nullptr && package->Contains(name)) return true;
    }
    ContentFileSystem* files = content_ != nullptr ? content_->FileSystem() : nullptr;
    return files != nullptr && files->Exists(name);
}

// Asks the content only: a file held just by the map's own package is not found here, though
// Exists() reports it.
bool MapEntry::TryGetPackageContaining(std::string_view name, std::shared_ptr<ContentPackage>& package,
                                       std::string& fileName) const {
    ContentFileSystem* files = content_ != nullptr ? content_->FileSystem() : nullptr;
    return files != nullptr && files->TryGetPackageContaining(name, package, fileName);
}

// Names without '|' are never external. Qualified names are external when there is no content file
// system to resolve them; otherwise that file system decides.
bool MapEntry::IsExternal(std::string_view name) const {
    if (!IsQualified(name)) return false;
    ContentFileSystem* files = content_ != nullptr ? content_->FileSystem() : nullptr;
    return files == nullptr || files->IsForeignName(name);
}

} // namespace Veltor
