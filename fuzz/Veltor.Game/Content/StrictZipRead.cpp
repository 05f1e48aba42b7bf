// Bytes to the engine's strict zip reader under the default limits and read
// budget: the archive is opened, every entry is listed and read to its end,
// and every entry is offered to the nested zip loader as well. Only the
// documented errors may come out; what is read never exceeds what the
// entry states.

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Content/Packages/PackageReadContext.h"
#include "Veltor.Game/Content/Limits/ResourcePolicy.h"
#include "Veltor.Game/Content/Zip/ZipArchivePackage.h"
#include "Veltor.Game/Content/Zip/ZipArchiveReader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "FuzzSupport.h"
#include "LargeInputs.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Veltor::Fuzzing::Check;

// Refusals of the archive and its entries, offset arithmetic that
// overflows, and a nested zip stream that is not at its start.
using ZipErrors = Veltor::Fuzzing::ErrorKinds<Veltor::PackageIoError, Veltor::OverflowError, Veltor::FormatError>;

void ReadAll(Veltor::Stream& stream, std::vector<uint8_t>& buffer) {
    int64_t total = 0;
    while (int32_t n = stream.Read(std::span<uint8_t>(buffer))) {
        Check(n > 0);
        total += n;
        Check(total <= stream.Length());
    }
    Check(total == stream.Length());
}

void ReadPackage(Veltor::ContentPackage& package, Veltor::ContentFileSystem& fileSystem, std::vector<uint8_t>& buffer,
                 int level) {
    for (const std::string& name : package.Contents()) {
        try {
            std::unique_ptr<Veltor::Stream> stream = package.GetStream(name);
            Check(stream != nullptr);
            ReadAll(*stream, buffer);
        } catch (const Veltor::Error& error) {
            Veltor::Fuzzing::Expect<ZipErrors>(error);
        }
        if (level > 0) continue;
        try {
            if (std::shared_ptr<Veltor::ContentPackage> nested = package.OpenPackage(name, &fileSystem)) {
                ReadPackage(*nested, fileSystem, buffer, level + 1);
                nested->Dispose();
            }
        } catch (const Veltor::Error& error) {
            Veltor::Fuzzing::Expect<ZipErrors>(error);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::shared_ptr<const Veltor::ResourcePolicy> policy = Veltor::ResourcePolicy::Default();
    const auto& limits = policy->Group1();
    Veltor::PackageReadContext context({}, Veltor::PackageReadGuard::AllowAll(), 2, 16, limits->MaxTotalBytes() * 2,
                                       policy);
    Veltor::ContentFileSystem fileSystem("fuzz", nullptr, {});
    std::vector<uint8_t> buffer(64 * 1024);
    try {
        auto reader = Veltor::ZipArchiveReader::Open(
            std::make_unique<Veltor::MemoryStream>(std::vector<uint8_t>(data, data + size), false), limits, context);
        Check(static_cast<int32_t>(reader->Entries().size()) <= limits->MaxEntries());
        std::shared_ptr<Veltor::ZipArchivePackage> package = reader->CreatePackage(context, &fileSystem);
        reader->Dispose();
        ReadPackage(*package, fileSystem, buffer, 0);
        package->Dispose();
    } catch (const Veltor::Error& error) {
        Veltor::Fuzzing::Expect<ZipErrors>(error);
    }
    return 0;
}
