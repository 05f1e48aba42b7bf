/*
 * Talks to a game host over one TCP socket, byte for byte, with deadlines on the reading side.
 * ReadBytes does the waiting for exact byte counts; ReadPacket builds framing on it, and ReadUntil
 * and NothingWithin build on ReadPacket. Sending runs the other way, from SendCommand through Send
 * to SendRaw. Join uses both directions and has to come first on a new connection, because it
 * takes the greeting from the very start of the stream. Everything read is consumed, so a packet
 * one call passes over is gone for the next.
 */
#include "TestSupport/Network/HostTestClient.h"

#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Network/Commands/CommandRecordReader.h"
#include "Veltor.Game/Network/Commands/CommandRecordWriter.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Network/Messages/HandshakeRequest.h"
#include "Veltor.Game/Network/Messages/HandshakeResponse.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/SpanReadStream.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace Veltor::Testing {

namespace {

// Little-endian, built from the highest byte down: 04 01 00 00 gives 1 after the second lowest
// byte, then 1 * 256 + 4 = 260. The caller makes sure that four bytes follow the offset.
int32_t Int32At(std::span<const uint8_t> bytes, std::size_t offset) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[offset + static_cast<std::size_t>(i)];
    return static_cast<int32_t>(value);
}

// Goes through uint32_t so that the shift works on the plain bits: 260 becomes 04 01 00 00 and -1
// four FF bytes.
void AppendInt32(std::vector<uint8_t>& out, int32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
}

} // namespace

// Needs at least four bytes in Data, as Payload does.
int32_t HostPacket::Frame() const { return Int32At(Data, 0); }

// Walks the records back to back until the stream ends. An Error from the reader ends the walk but
// keeps the names found so far, so a payload that is not made of records gives a short or empty
// list and no exception.
std::vector<std::string> HostPacket::CommandNames() const {
    std::vector<std::string> names;
    SpanReadStream stream(Payload());
    try {
        while (stream.Position() < stream.Length())
            if (auto command = CommandRecordReader::Read(nullptr, stream)) names.push_back(command->Name());
    } catch (const Error&) {
    }
    return names;
}

// A command found without text gives an empty string, so that none means only that no such command
// was read before the end or an Error.
std::optional<std::string> HostPacket::CommandText(std::string_view name) const {
    SpanReadStream stream(Payload());
    try {
        while (stream.Position() < stream.Length())
            if (auto command = CommandRecordReader::Read(nullptr, stream))
                if (command->Name() == name) return command->TargetText().value_or(std::string());
    } catch (const Error&) {
    }
    return std::nullopt;
}

HostTestClient::HostTestClient(const IpEndPoint& host) {
    descriptor_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(host.Port()));
    // The address bytes are already in network order, so they are copied as they are, unlike the
    // port. Four bytes into an AF_INET address: the host must be given by IPv4.
    std::memcpy(&address.sin_addr, host.Address().Bytes().data(), 4);
    if (::connect(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw IoError("The test client could not connect.", errno);
}

HostTestClient::~HostTestClient() { Close(); }

void HostTestClient::Close() {
    if (descriptor_ >= 0) ::close(descriptor_);
    // Marks the socket as closed, so that the destructor after an explicit Close does not close a
    // descriptor number that may be in use again.
    descriptor_ = -1;
}

std::optional<std::vector<uint8_t>> HostTestClient::ReadBytes(std::size_t count, std::chrono::milliseconds timeout) {
    std::vector<uint8_t> bytes(count);
    std::size_t done = 0;
    // One deadline for the whole count; a peer that sends a byte at a time cannot stretch the
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (done < count) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return std::nullopt;
        pollfd entry{descriptor_, POLLIN, 0};
        // A timeout and an interrupted poll both go back to the deadline check, which decides
        // whether to give up.
        if (::poll(&entry, 1, static_cast<int>(left)) <= 0) continue;
        const ssize_t n = ::recv(descriptor_, bytes.data() + done, count - done, 0);
        // Zero means the peer closed its end, less than zero an error; either way the count can't
        // be completed.
        if (n <= 0) return std::nullopt;
        done += static_cast<std::size_t>(n);
    }
    return bytes;
}

std::optional<HostPacket> HostTestClient::ReadPacket(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        const auto header = ReadBytes(8, left);
        if (!header) return std::nullopt;
        const int32_t size = Int32At(*header, 0);
        // The body gets the full Timeout and not what is left of the caller's: once the header is
        // consumed, giving up early would leave the next read in the middle of a packet.
        auto data = ReadBytes(static_cast<std::size_t>(size), Timeout);
        if (!data) return std::nullopt;
        HostPacket packet{Int32At(*header, 4), std::move(*data)};
        // Pings still use up time, since the deadline was set before the loop.
        if (!packet.IsPing()) return packet;
    }
}

std::optional<HostPacket> HostTestClient::ReadUntil(const std::function<bool(const HostPacket&)>& match,
                                                    std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        auto packet = ReadPacket(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
        if (!packet) return std::nullopt;
        if (match(*packet)) return packet;
    }
    return std::nullopt;
}

// Waits the whole time when the host is silent. A packet that does come is consumed.
bool HostTestClient::NothingWithin(std::chrono::milliseconds time) { return !ReadPacket(time).has_value(); }

// Reads and drops whatever still arrives, a byte at a time, until recv reports the end or an
// error. The short poll brings the loop back to its deadline, which it can overrun by about 50 ms.
bool HostTestClient::WaitForClose(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    uint8_t byte = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd entry{descriptor_, POLLIN, 0};
        if (::poll(&entry, 1, 50) <= 0) continue;
        if (::recv(descriptor_, &byte, 1, 0) <= 0) return true;
    }
    return false;
}

void HostTestClient::Send(int32_t frame, std::span<const uint8_t> payload) {
    std::vector<uint8_t> packet;
    // The size counts the frame number but not itself: a payload of 3 bytes gives size 7 and 11
    // bytes on the wire.
    AppendInt32(packet, static_cast<int32_t>(payload.size()) + 4);
    AppendInt32(packet, frame);
    packet.insert(packet.end(), payload.begin(), payload.end());
    SendRaw(packet);
}

// MSG_NOSIGNAL keeps a host that has closed the connection from ending the test process with
// SIGPIPE.
void HostTestClient::SendRaw(std::span<const uint8_t> bytes) {
    ::send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void HostTestClient::SendCommand(std::string_view name, std::string_view text) {
    const CommandRecord command = CommandRecord::CreateNamed(std::string(name), true, std::string(text));
    Send(0, CommandRecordWriter::Write(command));
}

int32_t HostTestClient::Join(std::string name, std::optional<std::string> password, int32_t protocol) {
    // The greeting has no packet framing, so it is read as eight plain bytes; the second number is
    // the client index.
    const auto greeting = ReadBytes(8);
    if (!greeting) throw InvalidOperationError("No greeting came.");
    Index = Int32At(*greeting, 4);
    const auto request = ReadPacket();
    if (!request) throw InvalidOperationError("No handshake request came.");
    const auto text = request->CommandText(EngineCommandNames::HandshakeRequest);
    if (!text) throw InvalidOperationError("The first packet was no handshake request.");
    // Kept before the answer is built, because SignToken signs this very token.
    AuthToken = HandshakeRequest::Parse(*text, "request").AuthToken.value_or(std::string());
    HandshakeResponse response =
        HandshakeResponse::ForJoin("test-content", "1.0", StorageKey::Default(), password, std::nullopt, std::nullopt,
                                   SessionClient::ForJoiningPlayer(std::move(name), 3));
    response.ProtocolNumber = protocol;
    // Both are needed; with just one set, the answer goes out without fingerprint and signature.
    if (Fingerprint && SignToken) {
        response.Fingerprint = Fingerprint;
        response.Signature = SignToken(AuthToken);
    }
    SendCommand(EngineCommandNames::HandshakeResponse, response.Serialize());
    // Returns once the answer is sent, without waiting for the host's reaction; a test reads that
    // itself.
    return Index;
}

} // namespace Veltor::Testing
