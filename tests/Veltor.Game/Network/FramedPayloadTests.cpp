/*
 * Checks that framing a payload puts a single byte 1 before its unchanged bytes, even when the
 * payload is empty.
 */
#include "Veltor.Game/Network/FramedPayload.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace FramedPayloadTests {

TEST(FramedPayloadTests, TheFrameHoldsTheMarkerByteAndTheWholePayload) {
    const uint8_t payload[] = {9, 8, 7};
    EXPECT_EQ(FramePayload(payload), (std::vector<uint8_t>{1, 9, 8, 7}));
    EXPECT_EQ(FramePayload({}), std::vector<uint8_t>{1});
}

} // namespace FramedPayloadTests
} // namespace Veltor
