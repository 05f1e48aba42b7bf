/*
 * Recognises a bank by its name, reads the companion index through the file system and builds a
 * WavAudioPackage from the two. The index is read to its end and closed before the bank is
 * touched. The bank stream is moved only in the last step, so after a false result or an index
 * error the caller still holds it; once the package's constructor has taken it, it is gone even if
 * that constructor throws.
 */
#include "Veltor.Mods.Yarv2/Packages/IndexedPackageProbe.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Mods.Yarv2/Packages/AudioBankIndex.h"
#include "Veltor.Mods.Yarv2/Packages/CallThenFinish.h"
#include "Veltor.Mods.Yarv2/Packages/WavAudioPackage.h"

namespace Veltor::Yarv2 {

namespace IndexedPackageProbeDetail {

// Reads the index and closes its stream, whether or not the reading worked.
struct IndexReading {
    Stream* stream;
    std::vector<AudioClipEntry> Run(Stream& index, std::string_view name) { return AudioBankIndex::Read(index, name); }
    void Finish() { stream->Close(); }
};

} // namespace IndexedPackageProbeDetail

bool IndexedPackageProbe::IsBankName(std::string_view name) {
    return name.size() >= BankExtension.size() &&
           AsciiEqualsIgnoringCase(name.substr(name.size() - BankExtension.size()), BankExtension);
}

// Cuts by length alone, so the name must have passed IsBankName first: "music.WAVBANK" gives
// "music.wavindex".
std::string IndexedPackageProbe::IndexNameOf(std::string_view bankName) {
    return std::string(bankName.substr(0, bankName.size() - BankExtension.size())) + std::string(IndexExtension);
}

bool IndexedPackageProbe::TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name,
                                          ContentFileSystem* fileSystem, std::shared_ptr<ContentPackage>& package) {
    package = nullptr;
    if (stream == nullptr || !IsBankName(name) || fileSystem == nullptr) return false;
    const std::string indexName = IndexNameOf(name);
    std::unique_ptr<Stream> index = fileSystem->Open(indexName);
    IndexedPackageProbeDetail::IndexReading reading{index.get()};
    // Run receives the two arguments after the target, then Finish closes the index; reading and
    // index must both outlive this call.
    std::vector<AudioClipEntry> entries = CallThenFinish(&reading, *index, std::string_view(indexName));
    package = std::make_shared<WavAudioPackage>(std::move(stream), std::move(entries), std::string(name));
    return true;
}

const TypeInfo& IndexedPackageProbe::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<IndexedPackageProbe>("IndexedPackageProbe").Interface<PackageLoader>().Creatable();
    return info;
}

} // namespace Veltor::Yarv2
