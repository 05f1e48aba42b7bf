// Bytes as a credentialed label record: a text or a FormatError.

#include "Veltor.Game/Web/FetchRemoteLabelTask.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        (void)Veltor::FetchRemoteLabelTask::LabelOfRecord(text);
    } catch (const Veltor::FormatError&) {
    }
    return 0;
}
