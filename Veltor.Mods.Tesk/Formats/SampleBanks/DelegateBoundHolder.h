#pragma once

// The package an open sample bank hands out: every sample of the bank as a
// complete RIFF WAVE file (16-bit PCM, or IMA ADPCM with its fact chunk),
// made on the fly from a built header followed by a window on the bank's
// data. Names compare without ASCII case. It holds its own view of the
// bank's data, given back once by Dispose; it opens no nested packages.

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Mods.Common/LegacyFormats/AccessToken.h"
#include "Veltor.Mods.Tesk/Formats/Archives/ArchiveNames.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleBankEntry.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Veltor {
class MemoryStream;
class SharedStreamSegment;
} // namespace Veltor

namespace Veltor::Tesk {

class DelegateBoundHolder final : public ContentPackage {
public:
    // ArgumentNullError for a missing stream.
    DelegateBoundHolder(std::string name, const std::vector<SampleBankEntry>& entries,
                        std::shared_ptr<SharedStreamSegment> dataStream, Common::AccessToken owner);
    ~DelegateBoundHolder() override;

    std::string Name() const override { return name_; }
    std::vector<std::string> Contents() const override;
    // The sample as a WAVE file; null for a name the bank does not hold.
    // ObjectDisposedError once disposed; the owner token's check.
    std::unique_ptr<Stream> GetStream(std::string_view name) const override;
    bool Contains(std::string_view name) const override;
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view, ContentFileSystem*) override { return nullptr; }
    void Dispose() override;

    // The entry's WAVE header at position 0: 44 bytes for PCM, 60 for IMA
    // ADPCM. OverflowError for sizes past 32 bits; the sample count's errors.
    static std::unique_ptr<MemoryStream> BuildWaveHeader(const SampleBankEntry& entry);

private:
    std::atomic<std::shared_ptr<SharedStreamSegment>> dataStream_;
    std::unordered_map<std::string, SampleBankEntry, ArchiveNames::NameHash, ArchiveNames::NameEqual> index_;
    std::vector<std::string> names_;
    Common::AccessToken owner_;
    std::string name_;
};

} // namespace Veltor::Tesk
