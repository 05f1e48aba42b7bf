#pragma once

// An opened sample bank: the validated entries of its index over one shared
// data stream, answering the token it was opened with. Dispose gives the
// stream back once (one atomic exchange); the bank is unusable after it.

#include "Veltor.Mods.Common/LegacyFormats/AccessToken.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleBankEntry.h"

#include <atomic>
#include <memory>
#include <string_view>
#include <vector>

namespace Veltor {
class ContentPackage;
class SharedStreamSegment;
} // namespace Veltor

namespace Veltor::Tesk {

class SampleBank {
public:
    // ArgumentNullError for a missing stream.
    SampleBank(std::vector<SampleBankEntry> entries, std::shared_ptr<SharedStreamSegment> dataStream,
               Common::AccessToken owner);
    ~SampleBank();
    SampleBank(const SampleBank&) = delete;
    SampleBank& operator=(const SampleBank&) = delete;

    const std::vector<SampleBankEntry>& Entries() const noexcept { return entries_; }
    const Common::AccessToken& Owner() const noexcept { return owner_; }

    // The package serving the bank's samples as WAVE files, over a view of
    // its own of the data. ObjectDisposedError once disposed; ArgumentError
    // ("name") for a name without the samples' suffix; InvalidOperationError
    // for a null or foreign token; then the token's check.
    std::shared_ptr<ContentPackage> OpenSample(std::string_view name, const Common::AccessToken* token) const;
    // The data stream; ObjectDisposedError once disposed.
    std::shared_ptr<SharedStreamSegment> DataStream() const;
    void Dispose();
    bool IsDisposed() const noexcept { return stream_.load() == nullptr; }

private:
    std::vector<SampleBankEntry> entries_;
    std::atomic<std::shared_ptr<SharedStreamSegment>> stream_;
    Common::AccessToken owner_;
};

} // namespace Veltor::Tesk
