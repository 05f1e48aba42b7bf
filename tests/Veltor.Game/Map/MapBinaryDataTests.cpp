/*
 * Builds cell data byte by byte, reads it with MapBinaryData::Read and checks the tile, resource
 * and height layers, then checks the bytes that Write produces. Format 1 has a 5-byte header
 * followed by tiles and resources. Format 2 extends the header to 17 bytes with the offsets of the
 * tile, height and resource sections. Both store the cells column by column. The caller passes the
 * size it expects, and reading fails if the header disagrees or a section runs past the end.
 */
#include "Veltor.Game/Map/MapBinaryData.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "TestSupport/Worlds/MapFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor {
namespace MapBinaryDataTests {

using Testing::ByteWriter;
using Testing::CellData;
using Testing::Format2Bytes;

// The stream is local, so the returned layers have to own their cells. Unless a test says
// otherwise, heights are limited to 4 and the grid is rectangular.
MapCellLayers ReadBytes(const std::vector<uint8_t>& bytes, int32_t width, int32_t height, uint8_t maximumHeight = 4,
                        int32_t gridType = 0) {
    MemoryStream stream(bytes, false);
    return MapBinaryData::Read(stream, gridType, width, height, maximumHeight);
}

// Gives the text of the expected error. An exception of another type escapes and fails the test,
// and if nothing is thrown the placeholder text makes the caller's search fail.
template <class E>
std::string MessageOf(const std::vector<uint8_t>& bytes, int32_t width, int32_t height) {
    try {
        ReadBytes(bytes, width, height);
    } catch (const E& error) {
        return error.what();
    }
    return "no error";
}

TEST(MapBinaryData, ReadsFormatOneWithTilesAtFiveAndResourcesAfterThem) {
    ByteWriter w;
    w.U8(1).U16(2).U16(3);
    for (int i = 0; i < 6; ++i) w.U16(static_cast<uint16_t>(100 + i)).U8(static_cast<uint8_t>(i));
    // 5 header bytes and 6 tiles of 3 bytes put the resources at byte 23.
    ASSERT_EQ(w.Bytes().size(), 23u);
    for (int i = 0; i < 6; ++i) w.U8(static_cast<uint8_t>(i + 1)).U8(static_cast<uint8_t>(10 * i));

    MapCellLayers layers = ReadBytes(w.Bytes(), 2, 3);
    // Column by column: cell i of the file is (i / 3, i % 3).
    EXPECT_EQ((*layers.Tiles)[MapCoord(0, 0)], TerrainTileRef(100, 0));
    EXPECT_EQ((*layers.Tiles)[MapCoord(0, 2)], TerrainTileRef(102, 2));
    EXPECT_EQ((*layers.Tiles)[MapCoord(1, 0)], TerrainTileRef(103, 3));
    EXPECT_EQ((*layers.Resources)[MapCoord(1, 2)], CellResource(6, 50));
    EXPECT_EQ((*layers.Resources)[MapCoord(0, 1)], CellResource(2, 10));
    // This data has no heights, so the layer has to exist and be all zero.
    for (uint8_t h : *layers.Heights) EXPECT_EQ(h, 0);
}

TEST(MapBinaryData, TakesFormatTwoSectionsFromTheirOffsets) {
    // Resources first, then tiles; no heights.
    ByteWriter w;
    // The offsets come in the order tiles, heights, resources. The resources start right after the
    // header at 17 and take 2 * 42 = 84 bytes, so the tiles start at 101; 0 means no heights.
    w.U8(2).U16(6).U16(7).U32(17 + 2 * 42).U32(0).U32(17);
    for (int i = 0; i < 42; ++i) w.U8(7).U8(static_cast<uint8_t>(i));
    for (int u = 0; u < 6; ++u)
        for (int v = 0; v < 7; ++v) w.U16(2).U8(u == 5 && v == 6 ? 255 : 1);
    MapCellLayers layers = ReadBytes(w.Bytes(), 6, 7);
    EXPECT_EQ((*layers.Tiles)[MapCoord(5, 6)], TerrainTileRef(2, 9)); // 255: 5 mod 4 + 4 (6 mod 4)
    // An ordinary index is kept as stored. Only 255 is worked out from the position, which gives a
    // value from 0 to 15.
    EXPECT_EQ((*layers.Tiles)[MapCoord(4, 6)], TerrainTileRef(2, 1));
    EXPECT_EQ((*layers.Resources)[MapCoord(0, 3)], CellResource(7, 3));
    for (uint8_t h : *layers.Heights) EXPECT_EQ(h, 0);

    CellData data;
    // u + v reaches 6 at (3, 3), while the map is read with a maximum of 3: that cell is cut down
    // to 3, and the 2 at (1, 1) stays.
    data.heightOf = [](int32_t u, int32_t v) { return static_cast<uint8_t>(u + v); };
    MapCellLayers clamped = ReadBytes(Format2Bytes(4, 4, data), 4, 4, 3);
    EXPECT_EQ((*clamped.Heights)[MapCoord(1, 1)], 2);
    EXPECT_EQ((*clamped.Heights)[MapCoord(3, 3)], 3);
}

TEST(MapBinaryData, WritesFormatTwoAndReadsItBack) {
    const int32_t gridType = 1;
    CellValueGrid<TerrainTileRef> tiles(gridType, {4, 3});
    CellValueGrid<CellResource> resources(gridType, {4, 3});
    CellValueGrid<uint8_t> heights(gridType, {4, 3});
    for (int32_t i = 0; i < 12; ++i) {
        // SetAtIndex counts row by row, unlike the file. Index 4 in this grid of width 4 is cell
        // (0, 1), so tile 304 is the second one written.
        tiles.SetAtIndex(i, TerrainTileRef(static_cast<uint16_t>(300 + i), static_cast<uint8_t>(i)));
        resources.SetAtIndex(i, CellResource(static_cast<uint8_t>(i), static_cast<uint8_t>(2 * i)));
        heights.SetAtIndex(i, static_cast<uint8_t>(i % 3));
    }
    std::vector<uint8_t> with = MapBinaryData::Write(2, tiles, resources, &heights);
    ByteWriter header;
    // 12 tiles of 3 bytes put the heights at 17 + 36 = 53, and 12 height bytes put the resources
    // at 65.
    header.U8(2).U16(4).U16(3).U32(17).U32(53).U32(65);
    ASSERT_EQ(with.size(), 17u + 12 * 6);
    EXPECT_EQ(std::vector<uint8_t>(with.begin(), with.begin() + 17), header.Bytes());
    // The first tile is (0, 0), the second (0, 1), column by column.
    EXPECT_EQ(std::vector<uint8_t>(with.begin() + 17, with.begin() + 23), (std::vector<uint8_t>{44, 1, 0, 48, 1, 4}));

    // The maximum of 2 matches the highest value written, i % 3, so clamping changes nothing on
    // the way back.
    MapCellLayers back = ReadBytes(with, 4, 3, 2, gridType);
    EXPECT_TRUE(std::equal(back.Tiles->begin(), back.Tiles->end(), tiles.begin()));
    EXPECT_TRUE(std::equal(back.Resources->begin(), back.Resources->end(), resources.begin()));
    EXPECT_TRUE(std::equal(back.Heights->begin(), back.Heights->end(), heights.begin()));

    std::vector<uint8_t> without = MapBinaryData::Write(2, tiles, resources, nullptr);
    ByteWriter flat;
    // Without heights their offset is 0 and the resources move up to 53.
    flat.U8(2).U16(4).U16(3).U32(17).U32(0).U32(53);
    EXPECT_EQ(std::vector<uint8_t>(without.begin(), without.begin() + 17), flat.Bytes());
    EXPECT_EQ(without.size(), 17u + 12 * 5);
}

TEST(MapBinaryData, RefusesDataThatDoesNotFitTheMap) {
    ByteWriter three;
    three.U8(3).U16(2).U16(2);
    EXPECT_NE(MessageOf<ContentError>(three.Bytes(), 2, 2).find("format 3"), std::string::npos);

    ByteWriter other;
    // The header says 2 x 2 but 3 x 2 is asked for; the message has to name the size found in the
    // data.
    other.U8(1).U16(2).U16(2);
    EXPECT_NE(MessageOf<ContentError>(other.Bytes(), 3, 2).find("2 x 2"), std::string::npos);

    // The data ends after the width, in the middle of the header.
    EXPECT_THROW(ReadBytes({2, 2, 0}, 2, 2), EndOfStreamError);
    // Every section must lie inside the file before anything is read.
    std::vector<uint8_t> bytes = Format2Bytes(2, 2, CellData{});
    // 17 + 4 * 3 = 29 is where the resources start, and 4 cells need 8 bytes. With the last byte
    // gone, 7 remain.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
    EXPECT_NE(MessageOf<EndOfStreamError>(cut, 2, 2).find("resource section at byte 29 needs 8 bytes"),
              std::string::npos);
    ByteWriter far;
    // In 32 bits, 0xFFFFFFFF plus the 12 bytes of tiles would wrap to 11 and seem to fit into
    // these 17 bytes, so the end has to be computed in a wider type.
    far.U8(2).U16(2).U16(2).U32(0xFFFFFFFFu).U32(0).U32(0);
    EXPECT_THROW(ReadBytes(far.Bytes(), 2, 2), EndOfStreamError);
    ByteWriter shortOne;
    // One byte follows the header where the tiles alone need 12.
    shortOne.U8(1).U16(2).U16(2).U8(0);
    EXPECT_THROW(ReadBytes(shortOne.Bytes(), 2, 2), EndOfStreamError);

    EXPECT_THROW(ReadBytes(bytes, 0, 2), ContentError);
    EXPECT_THROW(ReadBytes(bytes, 2049, 2), ContentError);
}

// A rectangular grid may have up to 2048 cells each way. The five diamond rows fit the rule width
// - 1 + height / 2 <= 2047: 1024 x 2048 gives 1023 + 1024 = 2047, 1025 x 2048 gives 2048, and 1 x
// 4095 gives 0 + 2047.
TEST(MapBinaryData, SupportsSizesWhoseCellsAreAddressable) {
    struct Case {
        int32_t gridType, width, height;
        bool supported;
    };
    for (const Case& c : std::vector<Case>{{0, 1, 1, true},
                                           {0, 2048, 2048, true},
                                           {0, 2049, 1, false},
                                           {0, 0, 5, false},
                                           {0, 5, -1, false},
                                           {1, 1024, 2048, true},
                                           {1, 1025, 2048, false},
                                           {1, 1, 4095, true},
                                           {1, 1, 4096, false},
                                           {1, 2048, 1, true}}) {
        EXPECT_EQ(MapBinaryData::IsSupportedSize(c.gridType, c.width, c.height), c.supported)
            << c.gridType << " " << c.width << "x" << c.height;
    }
}

} // namespace MapBinaryDataTests
} // namespace Veltor
