/*
 * Feeds hand-built and writer-made byte payloads to the check that stands before command records
 * are decoded, and compares its three answers. FindFault describes the first malformed command or
 * returns nothing, Require throws FormatError for the same payloads, and FindRelayFault also
 * refuses well-formed commands under names reserved to the host. Payloads are glued from small
 * byte pieces, so a case can break one field and leave the bytes before it valid.
 */
#include "Veltor.Game/Network/Commands/CommandPayloadCheck.h"

#include "Veltor.Game/Network/Commands/CommandRecordWriter.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace CommandPayloadCheckTests {

using Bytes = std::vector<uint8_t>;

// The length goes into one byte, which matches the 7-bit length encoding only below 128
// characters; longer text would need a second length byte. The braces make a one-element vector
// holding the size, not a vector of that size.
Bytes Text(std::string_view text) {
    Bytes bytes{static_cast<uint8_t>(text.size())};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A "Move" of entity 0x0FFFFFFF to a position: subject and target flags.
Bytes MoveOrder() {
    // Flags are stored low byte first, so 0x81, 0x00 is 0x0081: subject 0x80 plus target 0x01. The
    // closing 0xFF, 0xFF is a position count of -1, meaning no list follows. The order is 27 bytes
    // long.
    return Join({{0xFF},
                 Text("Move"),
                 {0x81, 0x00},
                 {0xFF, 0xFF, 0xFF, 0x0F},
                 {0x02},
                 {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0},
                 {0xFF, 0xFF}});
}

// Two entities listed, and extra data.
Bytes ListOrder() { return Join({{0xFF}, Text("Guard"), {0x22, 0x00}, {2, 0, 0, 0}, Bytes(8, 7), {9, 0, 0, 0}}); }

TEST(CommandPayloadCheckTest, PassesWholeRecordsAsTheWriterMakesThem) {
    const Bytes written = Join({CommandRecordWriter::Write(CommandRecord::CreateImmediateWithData("hello", 3)),
                                CommandRecordWriter::Write(CommandRecord::CreateNamed(
                                    std::string(EngineCommandNames::Pause), false, std::string("pause")))});
    // The empty payload belongs here: zero commands is valid. The joined payload shows that the
    // check carries on correctly at the start of a second command.
    for (const Bytes& payload : {Bytes{}, MoveOrder(), ListOrder(), Join({MoveOrder(), ListOrder()}), written}) {
        EXPECT_EQ(CommandPayloadCheck::FindFault(payload), std::nullopt);
        EXPECT_EQ(CommandPayloadCheck::FindRelayFault(payload), std::nullopt);
        EXPECT_NO_THROW(CommandPayloadCheck::Require(payload));
    }
}

TEST(CommandPayloadCheckTest, NamesWhatIsWrongWithAMalformedPayload) {
    struct Case {
        const char* Name;
        Bytes Payload;
        const char* Fault;
    };
    const Bytes move = MoveOrder();
    // Worked sizes: the count 0xE8, 0x03 is 1000, and at 4 bytes an entity that needs 4000 bytes
    // where 4 are left. Cutting 3 bytes off the second order removes its position count and the
    // last byte of its position. The length 0xFF, 0xFF, 0xFF, 0xFF, 0x07 decodes to 2147483647.
    const Case cases[] = {
        {"an order cut inside its target", Join({{0xFF}, Text("Move"), {0x81, 0x00}, {0xFF, 0xFF, 0xFF, 0x0F}, {0x02}}),
         "its target needs 12 bytes, 0 are left"},
        {"a valid order, then one cut short", Join({move, Bytes(move.begin(), move.end() - 3)}), "command 2 (at byte"},
        {"a count past the payload", Join({{0xFF}, Text("Guard"), {0x02, 0x00}, {0xE8, 0x03, 0, 0}, Bytes(4, 1)}),
         "its entity list needs 4000 bytes"},
        {"a negative count", Join({{0xFF}, Text("Guard"), {0x02, 0x00}, {0xFF, 0xFF, 0xFF, 0xFF}}),
         "negative count -1"},
        {"an unknown form", Join({{0x07}, Text("Move")}), "the unknown form 0x07"},
        {"unknown flags", Join({{0xFF}, Text("Move"), {0x00, 0x02}}), "the unknown flags 0x0200"},
        {"an unknown target kind", Join({{0xFF}, Text("Move"), {0x01, 0x00}, {0x09}}), "the unknown kind 9"},
        {"a name that is not UTF-8", Join({{0xFE}, {2, 0xC3, 0x28}, Text("")}), "its name is not UTF-8"},
        {"no name", Join({{0xFE}, Text(""), Text("")}), "it has no name"},
        {"a name with control characters", Join({{0xFE}, Text("Mo\x01ve"), Text("")}), "control characters"},
        {"a text length of six bytes", Join({{0xFE}, {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}}), "more than five bytes"},
        {"a text longer than the payload", Join({{0xFE}, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}}), "its name needs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::optional<std::string> fault = CommandPayloadCheck::FindFault(c.Payload);
        ASSERT_TRUE(fault);
        EXPECT_NE(fault->find(c.Fault), std::string::npos) << *fault;
        EXPECT_TRUE(CommandPayloadCheck::FindRelayFault(c.Payload));
        EXPECT_THROW(CommandPayloadCheck::Require(c.Payload), FormatError);
    }
}

TEST(CommandPayloadCheckTest, RelayedFramesMayNotSpeakForTheHost) {
    for (std::string_view name : {EngineCommandNames::GameSetup, EngineCommandNames::StartGame,
                                  EngineCommandNames::ServerError, EngineCommandNames::VoteStarted}) {
        SCOPED_TRACE(name);
        const Bytes payload =
            Join({MoveOrder(), CommandRecordWriter::Write(CommandRecord::CreateNamed(std::string(name), true, "x"))});
        // The payload is well formed, so the plain check must accept it; the refusal comes from
        // the relay rule alone. The fault names command 2 because a harmless move order comes
        // first.
        EXPECT_EQ(CommandPayloadCheck::FindFault(payload), std::nullopt);
        const std::optional<std::string> fault = CommandPayloadCheck::FindRelayFault(payload);
        ASSERT_TRUE(fault);
        EXPECT_NE(fault->find("command 2"), std::string::npos) << *fault;
        EXPECT_NE(fault->find("only the host sends"), std::string::npos) << *fault;
    }
    for (std::string_view name : {EngineCommandNames::Chat, EngineCommandNames::Pause, std::string_view("Move")})
        EXPECT_FALSE(CommandPayloadCheck::IsHostOnlyName(name)) << name;
}

} // namespace CommandPayloadCheckTests
} // namespace Veltor
