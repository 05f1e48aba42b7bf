#pragma once

namespace Veltor::Platforms {

// Which of LAN discovery's outside traffic is allowed. All off by default:
// the player turns them on in the multiplayer settings.
struct LanDiscoverySettings {
    // Browse for advertised games (multicast DNS).
    bool Browsing = false;
    // Advertise the hosted game (multicast DNS).
    bool Advertising = false;
    // Send UDP probes (broadcasts and subnet sweeps) while browsing.
    bool ProbeBeacon = false;
};

} // namespace Veltor::Platforms
