// Bytes as the packets a host relays from its clients to its replay
// recorder, then the file read back. The first byte chooses whether a real
// game-start packet and a handshake answer carrying a password are put
// among the packets; the rest is packets of [client][frame][length][bytes].
// Recording never fails on what the clients send: the file exists once a
// packet has started the match (and only then), it reads back as exactly
// the packets relayed, each as the recorder's rules redact it, in order,
// and the password never reaches it.

#include "Veltor.Game/Network/Commands/CommandRecordWriter.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Network/Messages/HandshakeResponse.h"
#include "Veltor.Game/Network/Replays/ReplayFileReader.h"
#include "Veltor.Game/Network/Replays/ReplayPacketRules.h"
#include "Veltor.Game/Network/Replays/ReplayRecorder.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Streams/FileStream.h"

#include "FuzzSupport.h"
#include "TestSupport/Files/TempDirectory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using Fuzzing::Check;

constexpr std::string_view Secret = "fuzz-secret-password";

struct Relayed {
    int32_t Client = 0;
    int32_t Frame = 0;
    std::vector<uint8_t> Payload;
};

std::vector<uint8_t> Commands(const CommandRecord& record) { return CommandRecordWriter::Write(record); }

std::vector<uint8_t> HandshakeAnswer() {
    HandshakeResponse answer;
    answer.ContentId = "fuzz";
    answer.Password = std::string(Secret);
    answer.ProtocolNumber = HandshakeResponse::CurrentProtocolNumber;
    answer.Client.emplace();
    answer.Client->Name = "joiner";
    return Commands(
        CommandRecord::CreateNamed(std::string(EngineCommandNames::HandshakeResponse), false, answer.Serialize()));
}

std::vector<uint8_t> PacketData(int32_t frame, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> data;
    for (int shift = 0; shift < 32; shift += 8)
        data.push_back(static_cast<uint8_t>(static_cast<uint32_t>(frame) >> shift));
    data.insert(data.end(), payload.begin(), payload.end());
    return data;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    Fuzzing::PreferMemoryTempFolder();
    Fuzzing::ByteReader in{data, size};
    const uint8_t choice = in.Byte();
    std::vector<Relayed> packets;
    if (choice & 1) packets.push_back({1, 0, HandshakeAnswer()});
    while (in.More()) {
        Relayed packet;
        packet.Client = in.Byte() % 4;
        packet.Frame = (choice & 4) ? in.Int32() : in.Byte();
        const std::size_t length = in.Byte();
        for (std::size_t i = 0; i < length && in.More(); ++i) packet.Payload.push_back(in.Byte());
        packets.push_back(std::move(packet));
        // The start packet goes after the first one the input gives.
        if ((choice & 2) && packets.size() == 1u + (choice & 1u))
            packets.push_back({0, 0,
                               Commands(CommandRecord::CreateNamed(std::string(EngineCommandNames::StartGame), false,
                                                                   std::nullopt))});
    }

    const ReplayPacketRules rules = ReplayPacketRules::Default();
    std::vector<ReplayRecord> expected;
    bool started = false;
    for (const Relayed& packet : packets) {
        const std::vector<uint8_t> bytes = PacketData(packet.Frame, packet.Payload);
        started = started || rules.IsGameStartPacket(bytes);
        expected.push_back({packet.Client, rules.Redact(bytes).value_or(bytes)});
    }

    Veltor::Testing::TempDirectory folder;
    std::optional<std::filesystem::path> path;
    {
        ReplayRecorder recorder([] { return std::string("fuzz"); }, folder.Path());
        for (const Relayed& packet : packets) recorder.ReceiveFromClient(packet.Client, packet.Frame, packet.Payload);
        recorder.Dispose();
        path = recorder.FilePath();
    }
    Check(path.has_value() == started);
    if (!path) {
        Check(std::filesystem::is_empty(folder.Path()));
        return 0;
    }
    {
        FileStream file(*path, FileOpenMode::Read);
        Check(ReplayFileReader::ReadRecords(file) == expected);
    }
    if ((choice & 1) && std::search(data, data + size, Secret.begin(), Secret.end()) == data + size) {
        std::ifstream file(*path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        Check(bytes.find(Secret) == std::string::npos);
    }
    return 0;
}
