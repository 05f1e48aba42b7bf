// Arbitrary text as the numbered base64 lines of a packed map section (a
// line break starts the next key): the section reads into whole 8192-byte
// blocks, or fails with the documented errors of bad base64 (FormatError)
// and of a bad block (InvalidDataError). Nothing is read outside the data.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/Migration/IniSection.h"
#include "Veltor.Mods.Tesk/UtilityCommands/PackedSectionMapConverter.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace Veltor;
using PackedSectionErrors = Fuzzing::ErrorKinds<FormatError, InvalidDataError>;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzzing::AllowInputsUpTo(argc, argv, Fuzzing::LargeInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Common::IniSection section("MapPack");
    std::size_t start = 0;
    for (int32_t key = 1; start <= text.size(); ++key) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        section.Add(std::to_string(key), std::string(text.substr(start, end - start)));
        start = end + 1;
    }
    Fuzzing::Attempt<PackedSectionErrors>([&] {
        const std::unique_ptr<MemoryStream> blocks = Tesk::PackedSectionMapConverter::ReadPackedSection(section);
        Fuzzing::Check(blocks->Position() == 0);
        Fuzzing::Check(blocks->Length() % Tesk::PackedSectionMapConverter::BlockSize == 0);
    });
    return 0;
}
