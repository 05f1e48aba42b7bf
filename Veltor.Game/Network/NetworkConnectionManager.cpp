#include "Veltor.Game/Network/NetworkConnection.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

void NetworkConnection::Receive(FrameCommandManager&) {
    throw NotSupportedError("NetworkConnection is not wired to the frame command manager yet");
}

} // namespace Veltor
