#pragma once

// Where a game hosted from the server settings listens, and where this
// program's own player joins it.

#include "Veltor.Game/Network/Sockets/IpEndPoint.h"

#include <vector>

namespace Veltor {

class ServerSettingsSection;

// The settings' ListenAddress on their port; without one every IPv4 and
// IPv6 interface, so that the address the LAN beacon answers from can be
// joined. ArgumentError naming the setting for a text that is no literal
// IPv4 or IPv6 address.
std::vector<IpEndPoint> HostListenEndPoints(const ServerSettingsSection& settings);

// What the host's own player connects to for a listening end point: the
// loopback address of its family in place of an unspecified one.
IpEndPoint LocalJoinEndPoint(const IpEndPoint& listening);

} // namespace Veltor
