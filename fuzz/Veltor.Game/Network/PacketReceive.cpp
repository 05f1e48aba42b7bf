// Bytes to the packet receiver: the first four bytes name the sender, the
// rest is the packet data. The receiver either takes the data as one kind or
// raises its FormatError; the commands of frame data are then read through
// and fail, if at all, only with the reader's documented errors.

#include "Veltor.Game/Network/FramePacketReader.h"
#include "Veltor.Game/Network/ReceivedPacket.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/LogSink.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <variant>
#include <vector>

using Veltor::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    if (size < 4) return 0;
    int32_t client = 0;
    std::memcpy(&client, data, 4);
    std::vector<uint8_t> packet(data + 4, data + size);
    std::size_t length = packet.size();
    try {
        Veltor::ReceivedPacket received = Veltor::ReceivedPacket::Classify(client, std::move(packet));
        Check(received.Client == client);
        if (auto* frame = std::get_if<Veltor::FrameDataPacket>(&received.Packet)) {
            Check(frame->Commands != nullptr);
            Check(frame->Commands->Bytes().size() + 4 == length);
            try {
                for (const Veltor::CommandRecord& record : Veltor::FramePacketReader(frame->Commands, nullptr))
                    (void)record;
            } catch (const Veltor::Error& error) {
                // A record cut short, a negative count.
                Veltor::Fuzzing::Expect<Veltor::Fuzzing::ErrorKinds<Veltor::EndOfStreamError, Veltor::FormatError>>(
                    error);
            }
        }
    } catch (const Veltor::FormatError&) {
    }
    return 0;
}
