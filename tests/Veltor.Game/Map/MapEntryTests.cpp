/*
 * Follows a MapEntry through the ways it gets its data: as a bare placeholder, from a loaded map,
 * from a package, and from remote details. An entry publishes its data as one shared metadata
 * record; an update that succeeds puts a new record in place, and one that fails leaves the old
 * one. FakeServices stands in for both the content and the cache, and counts or stores what the
 * entry asks of them. The later tests build on this to check previews, file lookup, downloads,
 * deletion and the matching of an entry to its package.
 */
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Map/MapEntryMatchesAvailablePackage.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "Veltor.Game/Map/GridMap.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Content/MemoryPackage.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Map/MapPlayerSet.h"
#include "Veltor.Game/Map/PlayerReference.h"
#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Game/Web/RemoteDetailsQuery.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace MapEntryTests {

using Testing::CapturedLog;
using Testing::MemoryPackage;

// Rule objects and previews are any objects; a player reference names them.
std::shared_ptr<const PlayerReference> Marker(std::string text) {
    auto marker = std::make_shared<PlayerReference>();
    marker->Name = std::move(text);
    return marker;
}

// The cast is unchecked, so pass only objects that Marker made, and never null.
std::string MarkerText(const std::shared_ptr<const Object>& object) {
    return static_cast<const PlayerReference&>(*object).Name.value_or("");
}

// Records what the entry asks of its content and cache.
class FakeServices final : public MapEntryContent, public MapEntryCache {
public:
    // Without a file system a name such as "core|rules.yaml" has nowhere to resolve, which the
    // file lookup test relies on.
    ContentFileSystem* FileSystem() const override { return nullptr; }
    std::string Language() const override { return "en"; }
    std::vector<std::vector<TextEntry>> BaseRuleFiles() const override {
        return {ParseTextString("Base:\n\tValue: 1\n", SharedText("base"), true)};
    }
    // The result spells out its own input: the letter of the requested object, then each top-level
    // key in order. Base rules plus a file with the key Extra give "A:Base;Extra;", so a test can
    // read which files were merged and in what order.
    std::shared_ptr<const Object> MakeRuleObject(RuleObject which, const std::vector<TextEntry>& rules) const override {
        std::string keys;
        for (const TextEntry& entry : rules) keys += std::string(entry.Key().View()) + ";";
        return Marker((which == RuleObject::A ? "A:" : "B:") + keys);
    }
    std::shared_ptr<const Object> DefaultRuleObject(RuleObject which) const override {
        return Marker(which == RuleObject::A ? "default A" : "default B");
    }
    std::shared_ptr<const MapRules> CreateRules(const MapEntry&, const std::optional<std::string>&,
                                                const std::vector<const TextNode*>&) const override {
        return nullptr;
    }

    // Nothing is loaded and SetPreview is not called back, so the entry stays in its waiting state
    // until a test sets a preview itself.
    void RequestPreview(MapEntry&) override { ++previewRequests; }
    bool KeepsPreviews() const override { return false; }
    StringPool* Pool() override { return nullptr; }
    bool DownloadsAllowed() const override { return downloads; }
    std::shared_ptr<WritableContentPackage> DownloadFolder() override { return folder; }
    void StartDownload(std::shared_ptr<MapDownloadJob> job) override { started.push_back(job); }
    // An arbitrary value that a test can recognise when the entry hands it on.
    int64_t PlatformValue(std::string_view) const override { return 77; }

    int previewRequests = 0;
    bool downloads = true;
    // Null until a test sets it, which makes Install fail for want of a folder.
    std::shared_ptr<WritableContentPackage> folder;
    // Keeps the jobs alive without running them, so a started download stays in the Downloading
    // state.
    std::vector<std::shared_ptr<MapDownloadJob>> started;
};

// The extra text lands at the top level after the last key, so it must be made of whole lines
// ending in a newline. HeaderNumber 3 is what the tests later read as Flags, and HeaderText is the
// value compared with a list of compatible names.
std::string MapText(const std::string& extra) {
    return "Title: Lake\nTags: Conquest, Duel\nSecondaryText: Ann\nTileSetId: TEMPERATE\nBounds: 1,2,30,40\n"
           "HeaderNumber: 3\nHeaderText: sample\n" +
           extra;
}

// The tree between the two spawns checks that other actors are passed over: only (4, 5) and (9, 7)
// may become spawn cells.
const std::string Spawns = "Entities:\n\tActor0: spawn\n\t\tLocation: 4,5\n\tActor1: tree\n\t\tLocation: 1,1\n"
                           "\tActor2: spawn\n\t\tLocation: 9,7\n";

class MapEntryTest : public ::testing::Test {
protected:
    // Must stay declared before entry_, which takes its address twice, as content and as cache.
    // Members are destroyed in reverse order, so the services also outlive the entry.
    FakeServices services_;
    MapEntry entry_{&services_, "map-1", 0, &services_};

    std::shared_ptr<MemoryPackage> Package(const std::string& text, std::map<std::string, std::string> more = {}) {
        // Written last, so a map.txt in the extra files would be replaced by the text argument.
        more["map.txt"] = text;
        return std::make_shared<MemoryPackage>("lake.oramap", std::move(more));
    }
};

TEST_F(MapEntryTest, APlaceholderAnswersWithTheDefaultsAndAsksForNoPreview) {
    EXPECT_EQ(entry_.Status(), MapEntryStatus::Unavailable);
    EXPECT_EQ(entry_.Title(), MapMetadata::DefaultTitle);
    EXPECT_EQ(entry_.Categories(), std::vector<std::string>{std::string(MapMetadata::DefaultCategory)});
    EXPECT_EQ(entry_.Flags(), 1);
    EXPECT_EQ(entry_.Format(), 0);
    EXPECT_EQ(entry_.SpawnCells(), MapMetadata::EmptySpawnCells());
    EXPECT_EQ(entry_.Players(), nullptr);
    // Preview was just asked for and returned null, yet no request may follow, since a placeholder
    // has nothing to draw a preview from.
    EXPECT_EQ(entry_.Preview(), nullptr);
    EXPECT_EQ(services_.previewRequests, 0);
    EXPECT_EQ(entry_.ToCacheEntry().Status, 1);
    EXPECT_EQ(entry_.ToCacheEntry().Package, nullptr);
}

TEST_F(MapEntryTest, AnEntryOfALoadedMapIsAvailableWithItsSpawnCells) {
    Testing::TestMapContent content;
    std::unique_ptr<GridMap> map =
        Testing::LoadTestMap(content, 8, 8, "1,1,6,6", {}, "\tActor0: spawn\n\t\tLocation: 2,3\n\tActor1: mine\n");
    // This constructor takes everything from the map in memory; no package update is needed before
    // the entry is Available.
    MapEntry entry(*map, &services_, &services_);
    EXPECT_EQ(entry.Status(), MapEntryStatus::Available);
    EXPECT_EQ(entry.Title(), "Test map");
    EXPECT_EQ(entry.Author(), "Tester");
    EXPECT_EQ(entry.TerrainSetId(), "test-tiles");
    EXPECT_EQ(entry.Format(), 12);
    EXPECT_EQ(entry.Flags(), 3) << "the fixture's map is for the lobby and behind the menus";
    EXPECT_EQ(entry.Bounds(), map->Bounds());
    EXPECT_EQ(*entry.SpawnCells(), std::vector<PackedCell>{PackedCell(2, 3)});
    EXPECT_EQ(entry.PlayablePlayers(), 0);
    EXPECT_EQ(entry.ToCacheEntry().Package, map->Package);
    // The map brings no rules of its own, so the shared default object is used and none is built.
    EXPECT_EQ(MarkerText(entry.RuleObjectA()), "default A");
}

TEST_F(MapEntryTest, PackagesLoadFromFormat11AndAFailureKeepsThePreviousRecord) {
    // The 2 comes back as Classification and the 1 as GridType. The null in between is the list of
    // compatible header texts, and null means that no such check is made.
    entry_.UpdateFromPackage(Package(MapText("")), nullptr, 2, nullptr, 1, nullptr);
    // Holding the record lets the test compare pointers later: a failed update must leave this
    // very object in place, not an equal copy.
    std::shared_ptr<const MapMetadata> loaded = entry_.Metadata();
    EXPECT_EQ(entry_.Status(), MapEntryStatus::Available) << "no format key loads";
    EXPECT_EQ(entry_.Title(), "Lake");
    EXPECT_EQ(entry_.Categories(), (std::vector<std::string>{"Conquest", "Duel"}));
    EXPECT_EQ(entry_.Author(), "Ann");
    EXPECT_EQ(entry_.TerrainSetId(), "TEMPERATE");
    EXPECT_EQ(entry_.Bounds(), IntRect(1, 2, 30, 40));
    EXPECT_EQ(entry_.Flags(), 3);
    EXPECT_EQ(entry_.GridType(), 1);
    EXPECT_EQ(entry_.Classification(), 2);
    EXPECT_EQ(entry_.PlatformValue(), 77);
    EXPECT_EQ(entry_.SpawnCells(), MapMetadata::EmptySpawnCells());
    EXPECT_EQ(entry_.ToCacheEntry().Package->Name(), "lake.oramap");

    CapturedLog log;
    // Format 10 is one below the oldest accepted format. The error is both logged, with the
    // package name and the format, and passed on to the caller.
    EXPECT_THROW(entry_.UpdateFromPackage(Package(MapText("FormatVersion: 10\n")), nullptr, 2, nullptr, 0, nullptr),
                 ContentError);
    EXPECT_EQ(entry_.Metadata(), loaded);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("lake.oramap"), std::string::npos);
    EXPECT_NE(log.Lines()[0].find("format 10"), std::string::npos);
    // A package with no map.txt fails before there is any text to read, and it too leaves the
    // record alone.
    EXPECT_THROW(
        entry_.UpdateFromPackage(std::make_shared<MemoryPackage>("empty", std::map<std::string, std::string>{}),
                                 nullptr, 2, nullptr, 0, nullptr),
        FileNotFoundError);
    EXPECT_EQ(entry_.Metadata(), loaded);

    entry_.UpdateFromPackage(Package(MapText("FormatVersion: 11\n" + Spawns)), nullptr, 2, nullptr, 0, nullptr);
    EXPECT_EQ(entry_.Format(), 11);
    EXPECT_EQ(*entry_.SpawnCells(), (std::vector<PackedCell>{PackedCell(4, 5), PackedCell(9, 7)}));
    // The published record was replaced, not changed.
    EXPECT_EQ(loaded->Title, "Lake");
    EXPECT_EQ(loaded->Format, 0);

    // The map's header text is "sample". A list without it still lets the package load but marks
    // the entry Unavailable; a list that holds it anywhere makes the entry Available.
    const std::vector<std::string> others = {"other"};
    entry_.UpdateFromPackage(Package(MapText("")), nullptr, 2, &others, 0, nullptr);
    EXPECT_EQ(entry_.Status(), MapEntryStatus::Unavailable);
    const std::vector<std::string> sample = {"other", "sample"};
    entry_.UpdateFromPackage(Package(MapText("")), nullptr, 2, &sample, 0, nullptr);
    EXPECT_EQ(entry_.Status(), MapEntryStatus::Available);
}

TEST_F(MapEntryTest, CustomContentGivesTranslationsAndRuleObjects) {
    // The program's own translations know none of the keys.
    Testing::MemoryFileSystem programFiles{{"engine.ftl", "engine-key = Engine\n"}};
    const std::vector<std::string> programList = {"engine.ftl"};
    // The shared localization serves the whole process, so it is set to a known state here;
    // otherwise keys loaded by another test could answer in place of the map's own.
    Localization::Shared().Initialize("en", programList, programFiles);
    entry_.UpdateFromPackage(Package(MapText("")), nullptr, 2, nullptr, 0, nullptr);
    EXPECT_EQ(MarkerText(entry_.RuleObjectA()), "default A");
    EXPECT_EQ(MarkerText(entry_.RuleObjectB()), "default B");

    const std::string translation = "map-greeting = Welcome to the lake\n";
    // The two sections show two ways to bring content: Section1 names a file inside the package,
    // while Section8 carries its text inline as Base64, which keeps line breaks out of the
    // indented format.
    const std::string sections =
        "Section1: extra.yaml\nSection8:\n\tEmbedded: " +
        Base64Encode(std::span(reinterpret_cast<const uint8_t*>(translation.data()), translation.size())) + "\n";
    entry_.UpdateFromPackage(Package(MapText(sections), {{"extra.yaml", "Extra:\n\tValue: 2\n"}}), nullptr, 2, nullptr,
                             0, nullptr);
    // The base rules and the named file: two inputs, no list of the section's own.
    EXPECT_EQ(MarkerText(entry_.RuleObjectA()), "A:Base;Extra;");
    EXPECT_EQ(MarkerText(entry_.RuleObjectB()), "B:Base;Extra;");
    EXPECT_EQ(entry_.LocalizeOrKey("map-greeting"), "Welcome to the lake");
    // A key that neither the map nor the program knows comes back unchanged, so a caller gets some
    // text to show.
    EXPECT_EQ(entry_.LocalizeOrKey("unknown-key"), "unknown-key");
    ASSERT_TRUE(entry_.Section1());
    EXPECT_EQ(entry_.Section1()->Value().View(), "extra.yaml");
}

TEST_F(MapEntryTest, ThePreviewIsAskedForOnceUntilItIsSet) {
    entry_.UpdateFromPackage(Package(MapText("")), nullptr, 2, nullptr, 0, nullptr);
    EXPECT_EQ(entry_.Preview(), nullptr);
    EXPECT_EQ(entry_.Preview(), nullptr);
    // The second call finds the first request still open and does not send another.
    EXPECT_EQ(services_.previewRequests, 1);
    auto preview = Marker("preview");
    entry_.SetPreview(preview);
    EXPECT_EQ(entry_.Preview(), preview);
    // Setting null does more than drop the preview: it also forgets that one was asked for, so the
    // next Preview call sends request number two.
    entry_.SetPreview(nullptr);
    EXPECT_EQ(entry_.Preview(), nullptr);
    EXPECT_EQ(services_.previewRequests, 2);
}

TEST_F(MapEntryTest, APackageQualifiedNameNeverOpensFromTheMapsPackage) {
    // The package really holds a file under the qualified name. A plain lookup would find it, so
    // the checks below prove that the name is turned away before the package is searched.
    entry_.UpdateFromPackage(Package(MapText(""), {{"rules.yaml", "R: 1\n"}, {"core|rules.yaml", "never"}}), nullptr, 2,
                             nullptr, 0, nullptr);
    EXPECT_EQ(ReadAllText(entry_.Open("rules.yaml")), "R: 1\n");
    EXPECT_TRUE(entry_.Exists("rules.yaml"));
    EXPECT_FALSE(entry_.Exists("core|rules.yaml"));
    EXPECT_THROW(entry_.Open("core|rules.yaml"), FileNotFoundError);
    std::unique_ptr<Stream> stream;
    EXPECT_FALSE(entry_.TryOpen("core|rules.yaml", stream));
    EXPECT_FALSE(entry_.IsExternal("rules.yaml"));
    EXPECT_TRUE(entry_.IsExternal("core|rules.yaml")) << "without a file system every qualified name is foreign";
}

TEST_F(MapEntryTest, RemoteDetailsOtherThanDownloadAvailableChangeOnlyStatusAndClassification) {
    entry_.UpdateFromPackage(Package(MapText("")), nullptr, 2, nullptr, 0, nullptr);
    const TextNode details =
        TextNode(SharedText(), ParseTextString("Title: Remote\nDownloadable: true\n", SharedText("remote"), true));
    // The details carry the title "Remote", but with NotAvailable they are ignored: the title
    // stays "Lake" and only the status and the classification move.
    entry_.UpdateFromRemote(RemoteMapEntry::NotAvailable, &details, nullptr);
    EXPECT_EQ(entry_.Status(), MapEntryStatus::Unavailable);
    EXPECT_EQ(entry_.Classification(), 4);
    EXPECT_EQ(entry_.Title(), "Lake");

    const std::string players = "PlayerReference@Multi0:\n\tName: Multi0\n\tPlayable: True\n";
    // PlayerCount says 2 while PlayersText describes a single player. The entry takes each from
    // its own key, so PlayablePlayers is 2 and Players holds one reference. SpawnPoints is a flat
    // list read in pairs: 3,4,5,6 gives the cells (3, 4) and (5, 6).
    const TextNode offered = TextNode(
        SharedText(),
        ParseTextString("Title: Remote\nAuthor: Bo\nDownloadable: true\nPlayerCount: 2\nSpawnPoints: 3,4,5,6\n"
                        "Bounds: 0,0,8,8\nHeaderText: sample\nPlayersText: " +
                            Base64Encode(std::span(reinterpret_cast<const uint8_t*>(players.data()), players.size())) +
                            "\n",
                        SharedText("remote"), true));
    int called = 0;
    const std::vector<std::string> compatible = {"sample"};
    // The callback adds 1 only if it is handed this same entry, so a count of 1 proves both that
    // it ran once and that it got the right object.
    entry_.UpdateFromRemote(RemoteMapEntry::AvailableRemotely, &offered, &compatible,
                            [&](RemoteMapEntry& e) { called += &e == &entry_; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(entry_.Status(), MapEntryStatus::DownloadAvailable);
    EXPECT_EQ(entry_.Title(), "Remote");
    EXPECT_EQ(entry_.Author(), "Bo");
    EXPECT_EQ(entry_.PlayablePlayers(), 2);
    EXPECT_EQ(*entry_.SpawnCells(), (std::vector<PackedCell>{PackedCell(3, 4), PackedCell(5, 6)}));
    ASSERT_NE(entry_.Players(), nullptr);
    EXPECT_EQ(entry_.Players()->Players().Count(), 1u);

    const std::shared_ptr<const MapMetadata> before = entry_.Metadata();
    // Bounds needs four numbers, so reading these details fails after the download check has
    // something to accept.
    const TextNode broken =
        TextNode(SharedText(), ParseTextString("Downloadable: true\nBounds: 1,2\n", SharedText("remote"), true));
    CapturedLog log;
    entry_.UpdateFromRemote(RemoteMapEntry::AvailableRemotely, &broken, nullptr);
    EXPECT_EQ(entry_.Metadata(), before);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("'map-1'"), std::string::npos);
    // The number of arguments decides who handles the failure. The call with three logs it and
    // returns; the one with a fourth, even a null callback, throws it to the caller.
    EXPECT_THROW(entry_.UpdateFromRemote(RemoteMapEntry::AvailableRemotely, &broken, nullptr, nullptr), ContentError);

    // Remote details that forbid the download count as not available, so the title "Hidden" never
    // reaches the entry.
    const TextNode withheld =
        TextNode(SharedText(), ParseTextString("Title: Hidden\nDownloadable: false\n", SharedText("remote"), true));
    entry_.UpdateFromRemote(RemoteMapEntry::AvailableRemotely, &withheld, nullptr);
    EXPECT_EQ(entry_.Status(), MapEntryStatus::Unavailable);
    EXPECT_EQ(entry_.Title(), "Remote");
}

TEST_F(MapEntryTest, InstallStartsOnlyAnOfferedDownloadIntoAWritableFolder) {
    const TextNode offered =
        TextNode(SharedText(), ParseTextString("Downloadable: true\n", SharedText("remote"), true));
    // Brings the entry to DownloadAvailable, the state from which Install may begin.
    entry_.UpdateFromRemote(RemoteMapEntry::AvailableRemotely, &offered, nullptr);
    services_.downloads = false;
    // Install returns a job even when it refuses, so callers look at Started and not for null.
    // With downloads switched off the status does not move, and the offer stays open.
    EXPECT_FALSE(entry_.Install("a", "b")->Started);
    EXPECT_EQ(entry_.Status(), MapEntryStatus::DownloadAvailable);

    services_.downloads = true;
    CapturedLog log;
    // A count other than zero, so that its reset by the failing Install can be seen.
    entry_.SetDownloadCount(9);
    EXPECT_FALSE(entry_.Install("a", "b")->Started);
    EXPECT_EQ(entry_.Status(), MapEntryStatus::DownloadFailed);
    EXPECT_EQ(entry_.DownloadCount(), 0);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"map: " + std::string(MapEntry::NoDownloadFolderText)});

    services_.folder = std::make_shared<MemoryPackage>("downloads", std::map<std::string, std::string>{});
    // The status is DownloadFailed at this point, so this also shows that a failed download can be
    // tried again once a folder exists.
    std::shared_ptr<MapDownloadJob> job = entry_.Install("a", "b");
    EXPECT_TRUE(job->Started);
    // The job refers to the entry by plain pointer, so the entry has to outlive it.
    EXPECT_EQ(job->Entry, &entry_);
    EXPECT_EQ(services_.started.size(), 1u);
    EXPECT_EQ(entry_.Status(), MapEntryStatus::Downloading);
    EXPECT_FALSE(entry_.Install("a", "b")->Started) << "a running download is not started twice";
}

TEST_F(MapEntryTest, DeleteRemovesThePackageFromAWritableParent) {
    // The parent lists the file under the name the package itself reports, and Delete uses that
    // name to remove it.
    auto parent = std::make_shared<MemoryPackage>("maps", std::map<std::string, std::string>{{"lake.oramap", "x"}});
    entry_.UpdateFromPackage(Package(MapText("")), parent, 2, nullptr, 0, nullptr);
    entry_.Delete();
    EXPECT_EQ(entry_.Status(), MapEntryStatus::Unavailable);
    EXPECT_FALSE(parent->Contains("lake.oramap"));
    // Disposing must still work after Delete has already let go of the package.
    entry_.Dispose();
}

TEST_F(MapEntryTest, APackageMatchesOnlyItsAvailableEntry) {
    entry_.UpdateFromPackage(Package(MapText("")), nullptr, 2, nullptr, 0, nullptr);
    const MapEntryMatchesAvailablePackage lake("lake.oramap");
    // The whole package name has to match; a leading part of it is not enough.
    EXPECT_FALSE(MapEntryMatchesAvailablePackage("lake")(entry_));
    // A null entry is an error and not simply a mismatch.
    EXPECT_THROW(lake(nullptr), NullReferenceError);
    const std::pair<MapEntryStatus, bool> cases[] = {
        {MapEntryStatus::Available, true},          {MapEntryStatus::Unavailable, false},
        {MapEntryStatus::DownloadAvailable, false}, {MapEntryStatus::Downloading, false},
        {MapEntryStatus::DownloadFailed, false},
    };
    for (const auto& [status, matches] : cases) {
        // The status can be changed in place through a pointer to a const record. It is the
        // exception to the rule that a published record is replaced, so anyone holding the record
        // sees the new status.
        entry_.Metadata()->SetStatus(status);
        EXPECT_EQ(lake(entry_), matches) << static_cast<int32_t>(status);
    }
}

} // namespace MapEntryTests
} // namespace Veltor
