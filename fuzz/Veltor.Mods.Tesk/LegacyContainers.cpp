// Arbitrary bytes as one of the three legacy containers, the first byte
// choosing which: the tagged index, the index behind the two marker words or
// the offset chain; then every file read to its end. Only the readers'
// documented errors may leave.

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/LegacyFormats/NestedLegacyPackages.h"
#include "Veltor.Mods.Tesk/Formats/Containers/FloatMagicContainer.h"
#include "Veltor.Mods.Tesk/Formats/Containers/MapObjectDictionaryHolder.h"
#include "Veltor.Mods.Tesk/Formats/Containers/TaggedIndexContainer.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using ContainerErrors =
    Fuzzing::ErrorKinds<EndOfStreamError, InvalidDataError, ArgumentOutOfRangeError, KeyNotFoundError, OverflowError>;

void ReadContainerFilesToTheEnd(ContentPackage& package) {
    for (const std::string& name : package.Contents())
        Fuzzing::Attempt<ContainerErrors>([&] {
            std::unique_ptr<Stream> stream = package.GetStream(name);
            Fuzzing::Check(stream != nullptr);
            uint8_t buffer[4096];
            while (stream->Read(std::span(buffer)) > 0) {
            }
        });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzzing::AllowInputsUpTo(argc, argv, Fuzzing::LargeInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    if (size == 0) return 0;
    const std::vector<uint8_t> bytes(data + 1, data + size);
    std::shared_ptr<ContentPackage> package;
    Fuzzing::Attempt<ContainerErrors>([&] {
        auto stream = std::make_unique<MemoryStream>(bytes, false);
        switch (data[0] % 3) {
        case 0: package = Tesk::TaggedIndexContainer::Read(std::move(stream), "fuzz"); break;
        case 1:
            package = Tesk::FloatMagicContainer::Read(std::move(stream), "fuzz", Common::TopLevelLegacyReadContext());
            break;
        default: package = std::make_shared<Tesk::MapObjectDictionaryHolder>(std::move(stream), "fuzz"); break;
        }
    });
    if (package) {
        ReadContainerFilesToTheEnd(*package);
        package->Dispose();
    }
    return 0;
}
