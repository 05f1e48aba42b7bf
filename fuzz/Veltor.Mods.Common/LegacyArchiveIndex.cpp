// Arbitrary bytes as a legacy game archive: the probe, then the index (old,
// new plain or enciphered with the stand-in key scheme), with a few known
// names and the archive's own name list, then every entry read to its end.
// Only the reader's documented errors may leave.

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/LegacyFormats/ArchiveIndex.h"
#include "Veltor.Mods.Common/LegacyFormats/NestedLegacyPackages.h"
#include "Veltor.Mods.Common/LegacyFormats/StandInArchiveKeyScheme.h"
#include "Veltor.Mods.Tesk/Formats/Archives/LegacyArchiveLoader.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using ArchiveIndexErrors =
    Fuzzing::ErrorKinds<EndOfStreamError, InvalidDataError, ContentError, ArgumentOutOfRangeError, OverflowError>;

void ReadArchiveEntriesToTheEnd(Common::ArchiveIndex& archive) {
    for (const std::string& name : archive.Contents())
        Fuzzing::Attempt<ArchiveIndexErrors>([&] {
            std::unique_ptr<Stream> stream = archive.GetStream(name);
            Fuzzing::Check(stream != nullptr);
            uint8_t buffer[4096];
            int64_t total = 0;
            for (int32_t read; (read = stream->Read(std::span(buffer))) > 0;) total += read;
            Fuzzing::Check(total <= stream->Length());
        });
    for (const auto& [name, entry] : archive.AbsoluteIndex()) Fuzzing::Check(archive.Contains(name));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzzing::AllowInputsUpTo(argc, argv, Fuzzing::LargeInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    const std::vector<uint8_t> bytes(data, data + size);
    {
        MemoryStream probe(bytes, false);
        (void)Tesk::LegacyArchiveLoader::LooksLikeArchive(probe);
        Fuzzing::Check(probe.Position() == 0);
    }
    static const std::vector<std::string> knownNames = {"a.txt", "b.txt", "rules.ini", "ab", "bB"};
    std::shared_ptr<Common::ArchiveIndex> archive;
    Fuzzing::Attempt<ArchiveIndexErrors>([&] {
        archive = Common::ArchiveIndex::Read(std::make_unique<MemoryStream>(bytes, false), "fuzz.arc", knownNames,
                                             Common::TopLevelLegacyReadContext(),
                                             Common::StandInArchiveKeyScheme::Instance());
    });
    if (archive) {
        ReadArchiveEntriesToTheEnd(*archive);
        archive->Dispose();
    }
    return 0;
}
