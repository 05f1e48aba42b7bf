// Arbitrary text as a sequence's file-name template: it either formats into
// a name or is refused with a FormatError, and text without braces comes
// back unchanged.
//
// Input: four bytes of the number (little-endian), then the template text.

#include "Veltor.Mods.Tesk/Drawing/SpriteSequences/SequenceNameTemplate.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Veltor;
    uint32_t bits = 0;
    std::size_t at = 0;
    for (; at < 4 && at < size; ++at) bits |= static_cast<uint32_t>(data[at]) << (8 * at);
    const auto number = static_cast<int32_t>(bits);
    const std::string_view text(reinterpret_cast<const char*>(data) + at, size - at);
    std::string name;
    const bool made = Fuzzing::Attempt<Fuzzing::ErrorKinds<FormatError>>(
        [&] { name = Tesk::FormatSequenceNameTemplate(text, number); });
    if (text.find_first_of("{}") == std::string_view::npos) Fuzzing::Check(made && name == text);
    return 0;
}
