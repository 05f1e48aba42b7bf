// Arbitrary bytes as command-byte coded data, decoded into a destination of
// a size the first two bytes give, in both reference forms; only the
// decoder's documented error may leave. The input is also coded with our
// encoder and must decode to itself.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/LegacyFormats/CommandLz.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace Veltor;
using CommandLzErrors = Fuzzing::ErrorKinds<InvalidDataError>;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzzing::AllowInputsUpTo(argc, argv, Fuzzing::LargeInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const std::size_t room = (data[0] | (data[1] << 8)) * 4u;
    const std::span<const uint8_t> coded(data + 2, size - 2);
    std::vector<uint8_t> destination(room);
    for (bool relative : {false, true})
        Fuzzing::Attempt<CommandLzErrors>([&] {
            const int32_t written = Common::DecodeCommandLz(coded, destination, 0, relative);
            Fuzzing::Check(written >= 0 && static_cast<std::size_t>(written) <= room);
        });

    const std::vector<uint8_t> encoded = Common::EncodeCommandLz(coded);
    std::vector<uint8_t> decoded(coded.size());
    Fuzzing::Check(Common::DecodeCommandLz(encoded, decoded, 0, false) == static_cast<int32_t>(coded.size()));
    Fuzzing::Check(std::equal(decoded.begin(), decoded.end(), coded.begin()));
    return 0;
}
