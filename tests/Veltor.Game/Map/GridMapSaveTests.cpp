/*
 * Saves maps into packages and reads them back, checking both the files and the map's own state. A
 * save renders the preview before it writes anything, and it leaves the map attached to the target
 * package with a new format version and content identifier. Packages that record their updates
 * make the order and number of writes visible. The identifier and the format version can also be
 * read from a package without loading a map, and have tests of their own. The last test goes
 * through a folder on disk.
 */
#include "Veltor.Game/Map/GridMap.h"

#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Content/MemoryPackage.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace GridMapSaveTests {

using Testing::CellData;
using Testing::Format2Bytes;
using Testing::MapPackage;
using Testing::MapText;
using Testing::MemoryPackage;
using Testing::TestMapContent;

// Each layer varies with both column and row, so cells swapped or shifted on their way through the
// file would show up. Heights are taken modulo 5 to stay within the maximum of 4 used by the map
// that loads them.
CellData HillyCells() {
    CellData data;
    data.tileOf = [](int32_t u, int32_t v) {
        return (u + v) % 3 == 0 ? TerrainTileRef(2, 0) : TerrainTileRef(1, static_cast<uint8_t>((u + 2 * v) % 16));
    };
    data.heightOf = [](int32_t u, int32_t v) { return static_cast<uint8_t>((u * 3 + v) % 5); };
    data.resourceOf = [](int32_t u, int32_t v) {
        return CellResource(static_cast<uint8_t>(u), static_cast<uint8_t>(v));
    };
    return data;
}

// Turns on listUpdates so that the package's updates name each file written, in order. Tests
// compare that list and clear it where earlier writes would get in the way.
std::shared_ptr<MemoryPackage> Listing(std::string name, std::map<std::string, std::string> files = {}) {
    auto package = std::make_shared<MemoryPackage>(std::move(name), std::move(files));
    package->listUpdates = true;
    return package;
}

std::string FileText(const ContentPackage& package, std::string_view name) {
    std::vector<uint8_t> bytes = ReadAllBytes(package.GetStream(name));
    return std::string(bytes.begin(), bytes.end());
}

TEST(GridMapSave, SavedMapsLoadBackWithEverything) {
    TestMapContent content("Type: Diamond\nMaximumTerrainHeight: 4\n");
    std::string text = MapText(12, 12, "1,1,10,9", 11) + "Section3: three\n    Sprites: yes\nSection8: eight\n";
    // 10 is the length of "Entities:\n", and the 9 below that of "Players:\n"; each heading is
    // replaced by itself plus indented entries.
    text.replace(text.find("Entities:\n"), 10, "Entities:\n    Tank: tank\n        Owner: north\n");
    text.replace(text.find("Players:\n"), 9, "Players:\n    north: yes\n");
    auto map = GridMap::Load(content, MapPackage(text, Format2Bytes(12, 12, HillyCells())));
    map->Title = "Renamed";
    map->Tags = {"Skirmish", "Large"};
    map->Tiles().Set(MapCoord(4, 4), TerrainTileRef(2, 3));
    map->Heights().Set(MapCoord(5, 5), 4);
    map->Resources().Set(MapCoord(6, 6), CellResource(2, 9));

    auto target = Listing("saved");
    // Saving changes the map too: its version, package and identifier describe the target
    // afterwards.
    map->Save(target);
    EXPECT_EQ(map->FormatVersion, 12);
    EXPECT_EQ(map->Package.get(), target.get());
    ASSERT_TRUE(map->Uid.has_value());
    EXPECT_EQ(*map->Uid, GridMap::ComputeUid(*target));
    EXPECT_EQ(GridMap::ReadFormatVersion(*target), 12);
    EXPECT_TRUE(target->Contains(GridMap::PreviewFileName));

    auto back = GridMap::Load(content, target);
    EXPECT_EQ(back->Uid, map->Uid) << "a loaded map knows its package's identifier";
    EXPECT_EQ(back->Title, "Renamed");
    EXPECT_EQ(back->Tags, (std::vector<std::string>{"Skirmish", "Large"}));
    EXPECT_EQ(back->HeaderText, map->HeaderText);
    EXPECT_EQ(back->SecondaryText, map->SecondaryText);
    EXPECT_EQ(back->TileSetId, map->TileSetId);
    EXPECT_EQ(back->FormatVersion, 12);
    EXPECT_EQ(back->Bounds(), map->Bounds());
    EXPECT_EQ(back->Size(), map->Size());
    EXPECT_EQ(back->FirstEntryList, map->FirstEntryList);
    EXPECT_EQ(back->EntityEntries, map->EntityEntries);
    EXPECT_EQ(back->SectionNode3, map->SectionNode3);
    EXPECT_EQ(back->SectionNode8, map->SectionNode8);
    EXPECT_FALSE(back->SectionNode1.has_value());
    EXPECT_EQ(back->Tiles()[MapCoord(4, 4)], TerrainTileRef(2, 3));
    EXPECT_EQ(back->Heights()[MapCoord(5, 5)], 4);
    EXPECT_EQ(back->Resources()[MapCoord(6, 6)], CellResource(2, 9));
    // Compares the encoded cells as a whole, beyond the three edited cells checked above.
    EXPECT_EQ(back->SaveBinaryData(), map->SaveBinaryData());
}

TEST(GridMapSave, TheTextHasABlankLineBetweenTopLevelEntries) {
    TestMapContent content;
    auto map = GridMap::CreateBlank(content, content.tileSet, 6, 5);
    map->SetBounds({1, 1}, {4, 3});
    const std::vector<TextEntry> entries = map->SaveTextEntries();
    // Real entries sit at even indexes with a blank one between neighbours, so n entries give 2n -
    // 1 in all, an odd count.
    ASSERT_EQ(entries.size() % 2, 1u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i % 2 == 0) {
            EXPECT_FALSE(entries[i].Key().IsNullOrEmpty()) << i;
        } else {
            EXPECT_EQ(entries[i].Key(), "") << i;
            EXPECT_EQ(entries[i].Node().Value(), "") << i;
        }
    }
    auto target = Listing("blank");
    // With this set the save writes no picture into the new package.
    map->KeepPreview = true;
    map->Save(target);
    const std::string text = FileText(*target, GridMap::TextFileName);
    EXPECT_EQ(text.substr(0, 24), "HeaderText:\n\nTitle: Unti");
    EXPECT_NE(text.find("\n\nKeepPreview: True\n\nPlayers:\n\nEntities:\n"), std::string::npos) << text;
    EXPECT_FALSE(target->Contains(GridMap::PreviewFileName));
}

TEST(GridMapSave, SavingIntoItsOwnPackageRewritesOnlyChangedFiles) {
    TestMapContent content("MaximumTerrainHeight: 2\n");
    auto package = Listing("own", {{std::string(GridMap::TextFileName), MapText(8, 8, "1,1,6,6")},
                                   {std::string(GridMap::BinaryFileName), ""}});
    CellData cells;
    // u % 3 stays within the maximum height of 2 set above.
    cells.heightOf = [](int32_t u, int32_t) { return static_cast<uint8_t>(u % 3); };
    package->Update(GridMap::BinaryFileName, Format2Bytes(8, 8, cells));
    auto map = GridMap::Load(content, package);

    // The first save writes the preview and the text in the saver's form;
    // the cell data is the same.
    package->updates.clear();
    map->Save(package);
    EXPECT_EQ(package->updates, (std::vector<std::string>{"map.png", "map.txt"}));
    const std::string firstUid = *map->Uid;

    package->updates.clear();
    // With nothing edited, what the save would write equals what is stored, so no file is touched
    // and the identifier stays the same.
    map->Save(package);
    EXPECT_EQ(package->updates, std::vector<std::string>{});
    EXPECT_EQ(*map->Uid, firstUid);

    // A tile of another colour changes the picture and the cell data.
    map->Tiles().Set(MapCoord(3, 3), TerrainTileRef(2, 0));
    map->Save(package);
    // The text is not in the list because tiles are stored in the cell data alone.
    EXPECT_EQ(package->updates, (std::vector<std::string>{"map.png", "map.bin"}));
    EXPECT_NE(*map->Uid, firstUid);

    package->updates.clear();
    map->Title = "Other";
    map->Save(package);
    // The title is part of the text and appears neither in the picture nor in the cell data.
    EXPECT_EQ(package->updates, std::vector<std::string>{"map.txt"});
}

TEST(GridMapSave, SavingIntoAnotherPackageCopiesTheOldFilesFirst) {
    TestMapContent content;
    const std::vector<uint8_t> cells = Format2Bytes(6, 5, CellData{});
    auto listed = Listing("source", {{"map.txt", MapText(6, 5, "1,1,4,3")},
                                     {"map.bin", std::string(cells.begin(), cells.end())},
                                     {"notes.md", "notes"}});
    auto map = GridMap::Load(content, listed);
    auto target = Listing("copy");
    map->Save(target);
    // The first three writes are the copy, in name order; the map's own preview, text and cell
    // data follow and replace the copied versions. In the opposite order the copy would put the
    // old text and cells back.
    EXPECT_EQ(target->updates,
              (std::vector<std::string>{"map.bin", "map.txt", "notes.md", "map.png", "map.txt", "map.bin"}));
    EXPECT_EQ(FileText(*target, "notes.md"), "notes");
    EXPECT_EQ(listed->updates, std::vector<std::string>{});
    EXPECT_EQ(map->Package.get(), target.get());

    EXPECT_THROW(map->Save(nullptr), ArgumentNullError);

    // A map that cannot be rendered leaves the target untouched.
    auto blank = GridMap::CreateBlank(content, content.tileSet, 6, 5);
    auto untouched = Listing("untouched");
    // The blank map has no bounds, so its preview cannot be rendered. That error comes before the
    // first write, which is why neither the target nor the map's Package changes.
    EXPECT_THROW(blank->Save(untouched), ContentError);
    EXPECT_EQ(untouched->updates, std::vector<std::string>{});
    EXPECT_EQ(blank->Package, nullptr);
}

TEST(GridMapSave, TheContentIdentifierCoversTheMapsFiles) {
    auto package = Testing::Package("maps/uid", {{"map.txt", "FormatVersion: 12\n"},
                                                 {"map.bin", "cells"},
                                                 {"map.ftl", "hello = Hello"},
                                                 {"map.png", "picture"},
                                                 {"script.lua", "code"},
                                                 {"zz.txt", "more"}});
    // Package order (sorted names): map.bin, map.ftl, map.txt, script.lua, zz.txt.
    EXPECT_EQ(GridMap::ComputeUidForVersion(*package, 12),
              HashHexOfText("cellshello = HelloFormatVersion: 12\ncodemore"));
    // Version 11 leaves map.ftl out. The picture counts in neither version, so a new preview alone
    // does not change the identifier.
    EXPECT_EQ(GridMap::ComputeUidForVersion(*package, 11), HashHexOfText("cellsFormatVersion: 12\ncodemore"));
    EXPECT_EQ(GridMap::ComputeUid(*package), GridMap::ComputeUidForVersion(*package, 12));

    auto noBinary = Testing::Package("maps/half", {{"map.txt", "FormatVersion: 12\n"}});
    try {
        GridMap::ComputeUidForVersion(*noBinary, 12);
        FAIL() << "no error";
    } catch (const FileNotFoundError& error) {
        EXPECT_NE(std::string(error.what()).find("'map.bin'"), std::string::npos);
    }
}

TEST(GridMapSave, TheFormatVersionIsReadFromItsLine) {
    struct Case {
        const char* text;
        int32_t version; // -1: no version
    };
    // The first top-level line counts, so 11 wins over 12. A byte order mark, a space before the
    // colon, a trailing comment and a missing last line break are accepted. An indented line
    // belongs to its parent and is passed over, and a value that is no number or does not fit
    // int32_t is refused. The text with the mark is split into two literals because the F after
    // \xBF would otherwise be read as another hex digit.
    for (const Case& c : {Case{"Title: x\nFormatVersion: 11\nFormatVersion: 12\n", 11},
                          Case{"\xEF\xBB\xBF"
                               "FormatVersion:12 # comment\n",
                               12},
                          Case{"FormatVersion :  7", 7}, Case{"Section1:\n\tFormatVersion: 3\nFormatVersion: x\n", -1},
                          Case{"FormatVersion: 99999999999\n", -1}, Case{"", -1}}) {
        auto package = Testing::Package("maps/v", {{"map.txt", c.text}});
        if (c.version >= 0)
            EXPECT_EQ(GridMap::ReadFormatVersion(*package), c.version) << c.text;
        else
            EXPECT_THROW(GridMap::ReadFormatVersion(*package), ContentError) << c.text;
    }
    // A package without map.txt raises a different error from a text without a version.
    EXPECT_THROW(GridMap::ReadFormatVersion(*Testing::Package("maps/none", {})), FileNotFoundError);
}

TEST(GridMapSave, SavesIntoAFolderPackage) {
    Testing::TempDirectory directory;
    TestMapContent content("MaximumTerrainHeight: 2\n");
    auto map = GridMap::CreateBlank(content, content.tileSet, 10, 8);
    map->SetBounds({1, 1}, {8, 6});
    map->Tiles().Set(MapCoord(2, 2), TerrainTileRef(2, 1));
    // The nested folders are not there yet in the new temporary directory and have to be created
    // on the way.
    auto folder = std::make_shared<FolderPackage>((directory / "maps" / "new").string());
    map->Save(folder);
    EXPECT_TRUE(std::filesystem::exists(directory / "maps" / "new" / "map.png"));

    // A second package object on the same path, so that the map and its identifier are read from
    // the written files and not from anything the first object holds.
    auto reopened = std::make_shared<FolderPackage>((directory / "maps" / "new").string());
    auto back = GridMap::Load(content, reopened);
    EXPECT_EQ(back->Tiles()[MapCoord(2, 2)], TerrainTileRef(2, 1));
    EXPECT_EQ(GridMap::ComputeUid(*reopened), *map->Uid);
}

} // namespace GridMapSaveTests
} // namespace Veltor
