// Bytes as an advertising reply: parsing never fails, and what is shown of
// it holds no control characters.

#include "Veltor.Game/Hosting/AdvertiseServerTask.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Veltor::AdvertiseServerTask::Reply reply = Veltor::AdvertiseServerTask::ParseReply(text);
    for (char c : reply.Message) Veltor::Fuzzing::Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    for (char c : Veltor::AdvertiseServerTask::Printable(text))
        Veltor::Fuzzing::Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    Veltor::Fuzzing::Check(!text.empty() || (reply.Code == 0 && reply.Message.empty()));
    return 0;
}
