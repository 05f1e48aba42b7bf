#include "Veltor.Game/Network/Replays/ReplayPacketRules.h"

#include "Veltor.Game/Network/Commands/CommandRecordReader.h"
#include "Veltor.Game/Network/Commands/CommandRecordWriter.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Network/Messages/HandshakeResponse.h"
#include "Veltor.Game/Network/Replays/ReplayConnection.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/SpanReadStream.h"

namespace Veltor {

namespace {

// The handshake answer carries the join password; the recorded packet keeps
// every other record byte for byte and the answer without its password.
std::optional<std::vector<uint8_t>> WithoutJoinPassword(std::span<const uint8_t> packet) {
    // Handshake answers are immediate commands: frame 0, nothing else to look at.
    if (packet.size() <= 4 || packet[0] != 0 || packet[1] != 0 || packet[2] != 0 || packet[3] != 0) return std::nullopt;
    std::span<const uint8_t> payload = packet.subspan(4);
    std::vector<uint8_t> rewritten(packet.begin(), packet.begin() + 4);
    bool changed = false;
    SpanReadStream stream(payload);
    int64_t start = 0;
    try {
        while (stream.Position() < stream.Length()) {
            start = stream.Position();
            std::optional<CommandRecord> record = CommandRecordReader::Read(nullptr, stream);
            auto original =
                payload.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(stream.Position() - start));
            if (!record || record->Name() != EngineCommandNames::HandshakeResponse || !record->TargetText()) {
                rewritten.insert(rewritten.end(), original.begin(), original.end());
                continue;
            }
            std::optional<std::string> redacted;
            try {
                redacted =
                    HandshakeResponse::RedactPassword(*record->TargetText(), EngineCommandNames::HandshakeResponse);
            } catch (const Error&) {
                // A text that does not read cannot be shown to be free of a
                // password: none of it is kept.
                redacted = std::string();
            }
            if (!redacted) {
                rewritten.insert(rewritten.end(), original.begin(), original.end());
                continue;
            }
            CommandRecord answer = CommandRecord::CreateNamed(record->Name(), false, std::move(redacted));
            answer.SetForm(record->Form());
            CommandRecordWriter::AppendTo(rewritten, answer);
            changed = true;
        }
    } catch (const Error&) {
        // Data that does not read to its end is kept from the record that
        // failed on, as it came.
        rewritten.insert(rewritten.end(), payload.begin() + start, payload.end());
    }
    if (!changed) return std::nullopt;
    return rewritten;
}

} // namespace

ReplayPacketRules ReplayPacketRules::Default() {
    ReplayPacketRules rules;
    rules.IsGameStartPacket = &ReplayConnection::IsGameStartPacket;
    rules.Redact = &WithoutJoinPassword;
    return rules;
}

} // namespace Veltor
