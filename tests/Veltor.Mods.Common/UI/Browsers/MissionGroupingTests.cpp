/*
 * Checks how maps are sorted into titled mission groups. Add registers a map with given details,
 * and Group turns each text into a numbered in-memory mission file, merges the files and groups
 * the registered maps by the result. Maps have to be added before Group is called, because it
 * works on the list gathered so far. The returned groups point at maps the fixture owns, so they
 * are valid only during the test.
 */
#include "Veltor.Mods.Common/UI/Browsers/MissionGrouping.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Content/MemoryPackage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MissionGroupingTests {

// The defaults describe a map fit for the loose group, so a test states just what differs. Tests
// fill the fields by position, so their order matters.
struct MapSpec {
    std::string Uid;
    std::string Location;
    int32_t Classification = MissionGrouping::CampaignClassification;
    uint32_t Flags = MissionGrouping::MissionListFlag;
    int32_t Status = MapEntryDetails::AvailableStatus;
};

class MissionGroupingTest : public ::testing::Test {
protected:
    void Add(const MapSpec& spec) {
        auto entry = std::make_unique<MapCacheEntry>(spec.Uid);
        auto details = std::make_shared<MapEntryDetails>();
        details->Status = spec.Status;
        details->Classification = spec.Classification;
        details->Flags = spec.Flags;
        details->Package = ::Veltor::Testing::Package(spec.Location, {});
        entry->SetDetails(details);
        // The raw pointer is taken before the move empties entry; owned keeps the map alive behind
        // it.
        entries.push_back(entry.get());
        owned.push_back(std::move(entry));
    }

    std::vector<MissionGroup> Group(const std::vector<std::string>& texts) {
        ::Veltor::Testing::MemoryFileSystem files;
        std::vector<std::string> names;
        for (const std::string& text : texts) {
            names.push_back("missions/" + std::to_string(names.size()) + ".yaml");
            files.Set(names.back(), text);
        }
        const std::vector<TextEntry> merged = MissionGrouping::ReadMissionFiles(files, names);
        return MissionGrouping::Group(merged, entries);
    }

    static std::vector<std::string> Uids(const MissionGroup& group) {
        std::vector<std::string> uids;
        for (const MapCacheEntry* map : group.Maps) uids.push_back(map->Uid());
        return uids;
    }

    std::vector<std::unique_ptr<MapCacheEntry>> owned;
    std::vector<MapCacheEntry*> entries;
};

TEST_F(MissionGroupingTest, WithoutMissionFilesOnlyTheListedAvailableMapsFormTheLooseGroup) {
    Add({"a", "maps/a"});
    Add({"hidden", "maps/h", 1, 0});
    Add({"gone", "maps/g", 1, MissionGrouping::MissionListFlag, MapEntryDetails::UnknownStatus});
    Add({"user", "maps/u", 2});
    const std::vector<MissionGroup> groups = Group({});
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].Title, MissionGrouping::LooseGroupTitle);
    EXPECT_EQ(Uids(groups[0]), (std::vector<std::string>{"a", "user"}));
}

TEST_F(MissionGroupingTest, ACampaignListsItsMapsInTheOrderOfItsPathsAndTheLooseGroupRepeatsNone) {
    Add({"first", "maps/1"});
    Add({"second", "maps/2", 1, 0});
    Add({"third", "maps/3"});
    Add({"user", "maps/4", 2});
    Add({"loose", "maps/5"});
    // Paths 3, 2 and 1 give third, second, first. The missing path is skipped, and second is
    // listed although its flags are 0, so the list flag matters to the loose group alone. The last
    // title matches no map and yields no group.
    const std::vector<MissionGroup> groups = Group({"Campaign:\n"
                                                    "\tmaps/3:\n"
                                                    "\tmaps/missing:\n"
                                                    "\tmaps/2:\n"
                                                    "\tmaps/4:\n"
                                                    "\tmaps/1:\n"
                                                    "Nothing here:\n"
                                                    "\tmaps/missing:\n"});
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].Title, "Campaign");
    // A map of another classification is never a campaign's.
    EXPECT_EQ(Uids(groups[0]), (std::vector<std::string>{"third", "second", "first"}));
    EXPECT_EQ(groups[1].Title, MissionGrouping::LooseGroupTitle);
    EXPECT_EQ(Uids(groups[1]), (std::vector<std::string>{"user", "loose"}));
}

TEST_F(MissionGroupingTest, MissionFilesMergeInOrder) {
    Add({"a", "maps/a", 1, 0});
    Add({"b", "maps/b", 1, 0});
    // The second file adds maps/b under One, and its leading minus removes Two. Both maps have
    // flags 0, so no loose group follows.
    const std::vector<MissionGroup> groups = Group({"One:\n\tmaps/a:\nTwo:\n\tmaps/b:\n", "One:\n\tmaps/b:\n-Two:\n"});
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].Title, "One");
    EXPECT_EQ(Uids(groups[0]), (std::vector<std::string>{"a", "b"}));
}

TEST_F(MissionGroupingTest, AFileThatDoesNotParseGivesTheParsersErrorNamingIt) {
    try {
        // The second text jumps three tabs deep at once, so the error has to name file 1, not file
        // 0.
        Group({"One:\n\tmaps/a:\n", "Two:\n\t\t\tdeep:\n"});
        FAIL() << "no error";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("missions/1.yaml"), std::string::npos) << error.what();
    }
}

} // namespace MissionGroupingTests
} // namespace Veltor::Common
