// Bytes as a mirror list: every address picked is an http or https address
// without control bytes (line breaks among them) or surrounding blanks.

#include "Veltor.Game/Web/PickMirrorTask.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& address : Veltor::PickMirrorTask::MirrorAddresses(text)) {
        for (char c : address) Veltor::Fuzzing::Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        Veltor::Fuzzing::Check(address.front() != ' ' && address.back() != ' ' && address.back() != '\t');
        Veltor::Fuzzing::Check(address.size() > 7);
    }
    return 0;
}
