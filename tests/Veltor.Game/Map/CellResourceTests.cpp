/*
 * Checks CellResource's hash and packing at compile time, its text at run time; equal kind and
 * density cancel out to hash 0.
 */
#include "Veltor.Game/Map/CellResource.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace CellResourceTests {

TEST(CellResource, HashesKindXorDensity) {
    static_assert(CellResource(7, 7).Hash() == 0);
    static_assert(CellResource(0xF0, 0x0F).Hash() == 0xFF);
    static_assert(CellResource::FromPacked(CellResource(3, 200).Packed()) == CellResource(3, 200));
    EXPECT_EQ(CellResource(3, 200).ToString(), "3,200");
}

} // namespace CellResourceTests
} // namespace Veltor
