#pragma once

// The answering side of the LAN probe: a UDP socket on the discovery port
// that answers every probe of our beacon type (LanProbeCodec) with a reply
// naming the advertised port and the current data text. Anything else that
// arrives is dropped without a word. Data may change while the beacon
// runs; each answer carries the data of its moment.

#include "Veltor.Game/Network/Sockets/IpAddress.h"

#include <atomic>
#include <memory>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Veltor {

class UdpBroadcastSocket;

class LanBeacon {
public:
    struct Options {
        IpAddress BindAddress = IpAddress::V4({0, 0, 0, 0});
        // 0 lets the system pick one (tests).
        uint16_t ListenPort = 35891;
    };

    // Binds the socket (address reuse and broadcast on) but answers nothing
    // until Start. InvalidOperationError when the socket cannot be made or
    // bound, ArgumentError for a bind address that is not IPv4.
    explicit LanBeacon(uint16_t advertisedPort);
    LanBeacon(uint16_t advertisedPort, Options options);
    ~LanBeacon();
    LanBeacon(const LanBeacon&) = delete;
    LanBeacon& operator=(const LanBeacon&) = delete;

    // ArgumentError for a text longer than a reply can carry (32767 bytes);
    // the data before stays.
    void SetData(std::string_view data);
    std::string Data() const;
    // Start after Stop answers again; repeated calls do nothing.
    void Start();
    void Stop();

    // The answer to a datagram from a probe: empty unless it is exactly a
    // probe of our beacon type.
    std::vector<uint8_t> AnswerTo(std::span<const uint8_t> datagram) const;

    uint16_t AdvertisedPort() const { return advertisedPort_; }
    uint16_t LocalPort() const;
    bool IsRunning() const { return running_.load(); }

private:
    void ReceiveLoop(std::stop_token stop);

    const uint16_t advertisedPort_;
    std::unique_ptr<UdpBroadcastSocket> socket_;
    mutable std::mutex lock_;
    std::string data_;
    std::mutex startLock_;
    std::atomic<bool> running_{false};
    std::jthread receiveThread_;
};

} // namespace Veltor
