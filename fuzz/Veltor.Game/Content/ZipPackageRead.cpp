// Bytes as a top-level zip package read through libzip, under the budgets
// the strict reader opens archives with (no more entries, and no more bytes
// inflated in all, than its default limits allow): every entry is listed
// both ways, opened, read to its end and offered as a package. Only the
// documented errors may come out (PackageIoError for a damaged archive or
// entry, NotSupportedError for an entry too large to hold, EndOfStreamError
// for an entry too short to be probed as a package); an entry read
// is exactly its stream's length, and the two listings agree.

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Content/Limits/ResourcePolicy.h"
#include "Veltor.Game/Content/Zip/ZipPackage.h"
#include "Veltor.Game/Content/Zip/ZipPackageFileNames.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "FuzzSupport.h"
#include "LargeInputs.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using Fuzzing::Check;

using ZipErrors = Fuzzing::ErrorKinds<PackageIoError, NotSupportedError>;
// Opening an entry as a package: also the zip loader's EndOfStreamError for
// an entry of fewer than four bytes, too short for a signature.
using OpenErrors = Fuzzing::ErrorKinds<PackageIoError, NotSupportedError, EndOfStreamError>;

struct Budget {
    int32_t entries = 0;
    int64_t bytes = 0;
};

void ReadEntries(ContentPackage& package, ContentFileSystem& fileSystem, const ZipReadLimits& limits, Budget& budget,
                 int level) {
    std::vector<uint8_t> buffer(16 * 1024);
    for (const std::string& name : package.Contents()) {
        if (++budget.entries > limits.MaxEntries() || budget.bytes > limits.MaxTotalBytes()) return;
        Check(package.Contains(name));
        Fuzzing::Attempt<ZipErrors>([&] {
            std::unique_ptr<Stream> stream = package.GetStream(name);
            Check(stream != nullptr && stream->Position() == 0);
            int64_t total = 0;
            while (int32_t n = stream->Read(buffer)) {
                Check(n > 0);
                total += n;
            }
            Check(total == stream->Length());
            budget.bytes += total;
        });
        if (level > 0) continue;
        Fuzzing::Attempt<OpenErrors>([&] {
            if (std::shared_ptr<ContentPackage> nested = package.OpenPackage(name, &fileSystem)) {
                ReadEntries(*nested, fileSystem, limits, budget, level + 1);
                nested->Dispose();
            }
        });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    static const std::shared_ptr<const ZipReadLimits> limits = ResourcePolicy::Default()->Group1();
    ContentFileSystem fileSystem("fuzz", nullptr, {});
    std::shared_ptr<ZipPackage> package;
    if (!Fuzzing::Attempt<ZipErrors>([&] {
            package = ZipPackage::Create(std::make_unique<MemoryStream>(std::vector<uint8_t>(data, data + size), false),
                                         "fuzz.zip");
        }))
        return 0;

    // The library's listing and the lazy one name the same files in order.
    std::vector<std::string> listed;
    const int64_t count = package->ArchiveEntryCount();
    Check(count >= 0);
    for (int64_t i = 0; i < count && i <= limits->MaxEntries(); ++i) {
        ZipPackage::ArchiveEntry entry = package->ArchiveEntryAt(i);
        if (entry.IsFile) listed.push_back(entry.Name);
    }
    if (count <= limits->MaxEntries()) Check(package->Contents() == listed);

    Budget budget;
    ReadEntries(*package, fileSystem, *limits, budget, 0);
    package->Dispose();
    return 0;
}
