// Bytes as an image set file: reading it and loading its first set raises
// only the engine's errors, and a loaded set is found under its key.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Services/ImageSetLibrary.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Veltor::ImageSetLibrary library{Veltor::ImageSetLibrary::Empty{}};
    try {
        std::vector<Veltor::TextEntry> entries = Veltor::ParseTextString(text, "fuzz", true);
        if (entries.empty()) return 0;
        library.LoadEntry(entries.front().Node(), std::nullopt, true);
    } catch (const Veltor::Error&) {
        return 0;
    }
    Veltor::Fuzzing::Check(library.Entries().Count() == 1);
    return 0;
}
