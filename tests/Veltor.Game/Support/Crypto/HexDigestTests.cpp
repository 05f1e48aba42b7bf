/*
 * Checks hex output in both cases and SHA-256 digests against known values, with bytes, text and
 * streams expected to agree on the same content.
 */
#include "Veltor.Game/Support/Crypto/HexDigest.h"

#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "TestSupport/Files/TrickleStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor {
namespace HexDigestTests {

TEST(HexDigest, BytesToHexInEitherCase) {
    const uint8_t bytes[] = {0x0A, 0xF0};
    EXPECT_EQ(BytesToHex(bytes, HexCase::Upper), "0AF0");
    EXPECT_EQ(BytesToHex(bytes, HexCase::Lower), "0af0");
    EXPECT_EQ(BytesToHex({}, HexCase::Upper), "");
}

TEST(HexDigest, Sha256OfBytesTextAndTheRestOfAStream) {
    const std::string abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    EXPECT_EQ(HashHexOfText("abc"), abc);
    const uint8_t bytes[] = {'a', 'b', 'c'};
    EXPECT_EQ(HashHexOfBytes(bytes), abc);
    EXPECT_EQ(HashHexOfText(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");

    MemoryStream s({'x', 'y', 'a', 'b', 'c'});
    // Hashing starts at the current position, so skipping "xy" leaves "abc" and its digest.
    s.SetPosition(2);
    EXPECT_EQ(HashHexOfStream(s), abc);
    // This stream cannot seek, so the digest has to come from reading alone.
    Testing::TrickleStream trickle({'a', 'b', 'c'});
    EXPECT_EQ(HashHexOfStream(trickle), abc);
}

} // namespace HexDigestTests
} // namespace Veltor
