/*
 * Answers LAN probes from a background thread. Start launches ReceiveLoop, which polls the bound
 * socket, passes each datagram to AnswerTo and sends any reply back to its sender. lock_ guards
 * only the data text, which SetData may change while the thread copies it through Data; startLock_
 * serialises Start and Stop.
 */
#include "Veltor.Game/Network/Discovery/LanBeacon.h"

#include "Veltor.Game/Network/Discovery/LanProbeCodec.h"
#include "Veltor.Game/Network/Sockets/UdpBroadcastSocket.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

namespace {

constexpr const char* BeaconThreadName = "lan beacon";
constexpr int BeaconPollMilliseconds = 100;
// The largest value the reply's int16 length field can hold.
constexpr std::size_t MaxBeaconDataBytes = 32767;

} // namespace

LanBeacon::LanBeacon(uint16_t advertisedPort) : LanBeacon(advertisedPort, Options{}) {}

LanBeacon::LanBeacon(uint16_t advertisedPort, Options options)
    : advertisedPort_(advertisedPort),
      socket_(std::make_unique<UdpBroadcastSocket>(options.BindAddress, options.ListenPort, "LAN beacon")) {}

LanBeacon::~LanBeacon() { Stop(); }

uint16_t LanBeacon::LocalPort() const { return socket_->LocalPort(); }

void LanBeacon::SetData(std::string_view data) {
    if (data.size() > MaxBeaconDataBytes)
        throw ArgumentError(
            fmt::format("A LAN beacon carries at most {} bytes of data, not {}", MaxBeaconDataBytes, data.size()),
            "data");
    std::lock_guard guard(lock_);
    data_ = data;
}

std::string LanBeacon::Data() const {
    std::lock_guard guard(lock_);
    return data_;
}

void LanBeacon::Start() {
    std::lock_guard guard(startLock_);
    // A second thread would compete for datagrams on the same socket, so a running beacon is left
    // alone.
    if (running_.load()) return;
    running_.store(true);
    receiveThread_ = std::jthread([this](std::stop_token stop) {
        SetCurrentThreadName(BeaconThreadName);
        ReceiveLoop(stop);
    });
}

void LanBeacon::Stop() {
    std::lock_guard guard(startLock_);
    // Either signal ends the loop, but only once the current poll returns, so the join can take
    // about 100 ms.
    running_.store(false);
    if (receiveThread_.joinable()) {
        receiveThread_.request_stop();
        receiveThread_.join();
    }
}

std::vector<uint8_t> LanBeacon::AnswerTo(std::span<const uint8_t> datagram) const {
    static const std::vector<uint8_t> probe = LanProbeCodec::BuildProbe();
    // Length and content must both match, so a probe with one extra byte gets no answer.
    if (!std::equal(datagram.begin(), datagram.end(), probe.begin(), probe.end())) return {};
    return LanProbeCodec::BuildReply(advertisedPort_, Data());
}

void LanBeacon::ReceiveLoop(std::stop_token stop) {
    std::vector<uint8_t> buffer(2048);
    while (running_.load() && !stop.stop_requested()) {
        const UdpBroadcastSocket::Received received = socket_->ReceiveFrom(buffer, BeaconPollMilliseconds);
        // A poll that brought nothing goes back to the stop checks.
        if (!received.Ok) continue;
        const std::vector<uint8_t> answer = AnswerTo(std::span<const uint8_t>(buffer.data(), received.Size));
        if (answer.empty()) continue;
        // A probe that cannot be answered is simply not answered: the
        // asker tries again on its next cycle.
        std::string ignored;
        socket_->SendTo(answer, received.From, ignored);
    }
}

} // namespace Veltor
