/*
 * Builds frames, damages them and reads them back, to pin the byte layout and the order in which
 * faults are reported. A frame is a 17-byte header (four magic bytes, a type byte, a 32-bit
 * version at offset 5, a 64-bit payload length at offset 9), then the payload, then a 32-byte
 * SHA-256 digest of everything before it. Faults in the bytes come back as a kind and a code,
 * while a bad argument from the caller is thrown. DecodeFrame adds a reader callback over the
 * payload and folds range faults met there into the same sort of result.
 */
#include "Veltor.Mods.Yarv2/StorageValues/ByteWriter.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordCodec.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <openssl/sha.h>

#include <functional>
#include <vector>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace FrameTests {

using Bytes = std::vector<uint8_t>;

const Bytes Payload{1, 2, 3, 4, 5};

// Flattens an outcome so that one comparison covers both numbers. Kind 0 stands for success; code
// is then 0 from Checked and the decoded value from Decoded.
struct Code {
    int32_t kind;
    int32_t code;
    bool operator==(const Code&) const = default;
};

Code Checked(const Bytes& frame, FrameType expected = FrameType::Type3) {
    auto outcome = RecordCodec::FrameChecker(frame, expected);
    if (outcome.Succeeded()) return {0, 0};
    return {static_cast<int32_t>(outcome.Error().Kind()), static_cast<int32_t>(outcome.Error().Code())};
}

// Fixes the digest of a frame whose header or payload a case changed.
void Redigest(Bytes& frame) {
    // The frame must hold at least 32 bytes, because this unsigned subtraction would wrap on a
    // shorter one. The digest is written over the old one, right behind the bytes it covers.
    size_t body = frame.size() - 32;
    SHA256(frame.data(), body, frame.data() + body);
}

TEST(FrameBuilderTest, LaysOutHeaderPayloadAndDigest) {
    Bytes empty = RecordCodec::FrameBuilder(FrameType::Type1, {});
    ASSERT_EQ(empty.size(), 49u);
    EXPECT_TRUE(std::equal(RecordCodec::FrameMagic.begin(), RecordCodec::FrameMagic.end(), empty.begin()));
    EXPECT_EQ(empty[4], 1);
    EXPECT_EQ(RecordCodec::ReadInt32LE(empty, 5), 1);
    for (int i = 9; i < 17; ++i) EXPECT_EQ(empty[i], 0) << i;
    auto checked = RecordCodec::FrameChecker(empty, FrameType::Type1);
    ASSERT_TRUE(checked.Succeeded());
    EXPECT_TRUE(checked.Value().empty());

    Bytes frame = RecordCodec::FrameBuilder(FrameType::Type3, Payload);
    auto payload = RecordCodec::FrameChecker(frame, FrameType::Type3);
    ASSERT_TRUE(payload.Succeeded());
    EXPECT_EQ(payload.Value().data(), frame.data() + 17); // a view, not a copy
    EXPECT_EQ(Bytes(payload.Value().begin(), payload.Value().end()), Payload);

    // A payload that the builder copies in several pieces, the last one short.
    Bytes longer(5003);
    // Multiplying by 7 alone would repeat every 256 bytes; adding i / 256 shifts each such block
    // by one. Byte 0 is 0 and byte 256 is 1, so a piece copied from the wrong block shows up.
    for (size_t i = 0; i < longer.size(); ++i) longer[i] = static_cast<uint8_t>(i * 7 + i / 256);
    Bytes built = RecordCodec::FrameBuilder(FrameType::Type3, longer);
    ASSERT_EQ(built.size(), longer.size() + 49);
    EXPECT_TRUE(std::equal(longer.begin(), longer.end(), built.begin() + 17));
    Bytes digest(32);
    SHA256(built.data(), built.size() - 32, digest.data());
    EXPECT_TRUE(std::equal(digest.begin(), digest.end(), built.end() - 32));

    // An undefined type passed as an argument throws, whereas the same value 6 found inside a
    // frame is reported as a result, {28, 7}, in the cases further down.
    EXPECT_THROW(RecordCodec::FrameBuilder(static_cast<FrameType>(6), Payload), ArgumentOutOfRangeError);
    EXPECT_THROW(RecordCodec::FrameChecker(frame, static_cast<FrameType>(0)), ArgumentOutOfRangeError);
}

TEST(FrameCheckerTest, FirstFailingCheckDecides) {
    const Bytes good = RecordCodec::FrameBuilder(FrameType::Type3, Payload);
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        Code expected;
        FrameType checkedAs = FrameType::Type3;
    };
    // Rows that skip Redigest leave a stale digest on purpose: the magic, version and length rows
    // still get their own codes, so those checks come before the digest. Version 2 wins even over
    // a bad type byte. The type 6 and version 0 rows renew the digest, so that only the changed
    // field can be at fault. The good frame has 5 + 49 = 54 bytes; 55, 40, 16 and 0 bytes all give
    // code 5.
    const Case cases[] = {
        {"good", [](Bytes&) {}, {0, 0}},
        {"other type", [](Bytes&) {}, {28, 7}, FrameType::Type4},
        {"payload byte", [](Bytes& f) { f[17] ^= 1; }, {28, 6}},
        {"digest byte", [](Bytes& f) { f.back() ^= 0x80; }, {28, 6}},
        {"type 6", [](Bytes& f) { f[4] = 6, Redigest(f); }, {28, 7}},
        {"magic", [](Bytes& f) { f[0] ^= 1; }, {28, 7}},
        {"version 0", [](Bytes& f) { RecordCodec::WriteInt32LE(f, 5, 0), Redigest(f); }, {28, 7}},
        {"version 2, bad digest", [](Bytes& f) { RecordCodec::WriteInt32LE(f, 5, 2), f[4] = 9; }, {35, 0}},
        {"length -1", [](Bytes& f) { RecordCodec::WriteInt64LE(f, 9, -1); }, {28, 12}},
        {"length 134217729", [](Bytes& f) { RecordCodec::WriteInt64LE(f, 9, 134217729); }, {28, 19}},
        {"one byte more", [](Bytes& f) { f.push_back(0); }, {28, 5}},
        {"cut in the digest", [](Bytes& f) { f.resize(40); }, {28, 5}},
        {"header cut", [](Bytes& f) { f.resize(16); }, {28, 5}},
        {"nothing", [](Bytes& f) { f.clear(); }, {28, 5}},
    };
    for (const Case& c : cases) {
        Bytes frame = good;
        c.damage(frame);
        EXPECT_EQ(Checked(frame, c.checkedAs), c.expected) << c.name;
    }
}

TEST(FrameBuilderTest, LargestPayloadFitsAndOneMoreIsRefused) {
    // Starts one byte above the limit of 134217728, so a single pop_back reaches the largest
    // payload without a second allocation of that size.
    Bytes payload(134217729, 0);
    EXPECT_THROW(RecordCodec::FrameBuilder(FrameType::Type2, payload), ArgumentOutOfRangeError);
    payload.pop_back();
    Bytes frame = RecordCodec::FrameBuilder(FrameType::Type2, payload);
    EXPECT_EQ(frame.size(), payload.size() + 49);
    EXPECT_EQ(Checked(frame, FrameType::Type2), (Code{0, 0}));
}

// Reads what the payloads below write: a 32-bit number, then a count that may be at most 1. A
// count of 0 is refused here, a count of 2 by ReadCount itself.
int32_t ReadPair(SliceReader& reader) {
    int32_t value = reader.ReadInt32();
    if (reader.ReadCount(1) != 1) throw ArgumentOutOfRangeError("flag");
    return value;
}

Code Decoded(const Bytes& frame, FrameType type, int32_t failureKind) {
    auto outcome = RecordCodec::DecodeFrame<int32_t>(frame, type, ReadPair, failureKind);
    if (outcome.Succeeded()) return {0, outcome.Value()};
    return {static_cast<int32_t>(outcome.Error().Kind()), static_cast<int32_t>(outcome.Error().Code())};
}

TEST(DecodeFrameTest, PayloadFaultsBecomeResults) {
    auto frameOf = [](const std::function<void(ByteWriter&)>& write, FrameType type = FrameType::Type2) {
        ByteWriter writer = ByteWriter::Create();
        write(writer);
        Bytes payload = writer.ToArray();
        writer.Dispose();
        return RecordCodec::FrameBuilder(type, payload);
    };
    const Bytes good = frameOf([](ByteWriter& w) { w.WriteInt32(7), w.WriteCount(1); });
    EXPECT_EQ(Decoded(good, FrameType::Type2, 30), (Code{0, 7}));

    Bytes damaged = good;
    damaged[17] ^= 1;
    // The digest fault keeps its code 6, but its kind 28 is replaced by the caller's failure kind
    // 30.
    EXPECT_EQ(Decoded(damaged, FrameType::Type2, 30), (Code{30, 6}));
    Bytes otherType = frameOf([](ByteWriter& w) { w.WriteInt32(7), w.WriteCount(1); }, FrameType::Type3);
    damaged = otherType;
    damaged[17] ^= 1;
    EXPECT_EQ(Decoded(damaged, FrameType::Type3, 28), (Code{28, 6}));
    Bytes newer = good;
    // The digest is stale now, yet the newer version is what gets reported, and its kind 35 is not
    // replaced by 30.
    RecordCodec::WriteInt32LE(newer, 5, 3);
    EXPECT_EQ(Decoded(newer, FrameType::Type2, 30), (Code{35, 0}));

    struct Case {
        const char* name;
        std::function<void(ByteWriter&)> write;
    };
    // Each payload is framed with a correct digest, so the frame check passes and the fault can
    // only come from reading. The first row shows that bytes left over after the reader returns
    // are a fault too.
    const Case payloads[] = {
        {"one byte more", [](ByteWriter& w) { w.WriteInt32(7), w.WriteCount(1), w.WriteBool(true); }},
        {"cut short", [](ByteWriter& w) { w.WriteInt32(7); }},
        {"count out of range", [](ByteWriter& w) { w.WriteInt32(7), w.WriteCount(2); }},
    };
    for (const Case& c : payloads) EXPECT_EQ(Decoded(frameOf(c.write), FrameType::Type2, 30), (Code{30, 7})) << c.name;

    auto refusing = [](SliceReader&) -> int32_t { throw ArgumentOutOfRangeError("member"); };
    EXPECT_EQ(RecordCodec::DecodeFrame<int32_t>(good, FrameType::Type2, refusing, 30).Error(),
              RecordCodec::NewResult(30, 7));
    // Anything else is not the bytes' fault and is not turned into a result.
    auto failing = [](SliceReader&) -> int32_t { throw InvalidOperationError("state"); };
    EXPECT_THROW(RecordCodec::DecodeFrame<int32_t>(good, FrameType::Type2, failing, 30), InvalidOperationError);
}

} // namespace FrameTests
