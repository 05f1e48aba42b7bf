/*
 * Indexes the bank's entries by name once, then answers each request with a freshly built WAVE
 * header joined to a window on the shared data, so no sample is copied here. The atomic stream
 * pointer doubles as the disposed flag: GetStream loads it first, and Dispose swaps it for null.
 */
#include "Veltor.Mods.Tesk/Formats/SampleBanks/DelegateBoundHolder.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/SharedStreamSegment.h"
#include "Veltor.Game/Support/Streams/SharedStreamSubView.h"
#include "Veltor.Mods.Common/Audio/WaveHeaderWriter.h"
#include "Veltor.Mods.Common/Audio/WaveReader.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/ConcatenatedReadStream.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleBankReader.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace Veltor::Tesk {

DelegateBoundHolder::DelegateBoundHolder(std::string name, const std::vector<SampleBankEntry>& entries,
                                         std::shared_ptr<SharedStreamSegment> dataStream, Common::AccessToken owner)
    : owner_(std::move(owner)), name_(std::move(name)) {
    if (dataStream == nullptr) throw ArgumentNullError("dataStream");
    // When names repeat, the first entry wins and the later ones are dropped, so names_ lists each
    // indexed name once, in bank order.
    for (const SampleBankEntry& entry : entries)
        if (index_.emplace(entry.Name, entry).second) names_.push_back(entry.Name);
    dataStream_.store(std::move(dataStream));
}

DelegateBoundHolder::~DelegateBoundHolder() {
    // An exception leaving a destructor would end the program, so it stops here.
    try {
        Dispose();
    } catch (...) {
        // Closing the stream failed; nothing is left to give back.
    }
}

std::vector<std::string> DelegateBoundHolder::Contents() const { return names_; }

bool DelegateBoundHolder::Contains(std::string_view name) const {
    return !name.empty() && index_.contains(std::string(name));
}

std::unique_ptr<Stream> DelegateBoundHolder::GetStream(std::string_view name) const {
    // Held locally for the whole call, so the segment object outlives a Dispose that swaps the
    // member meanwhile.
    const std::shared_ptr<SharedStreamSegment> stream = dataStream_.load();
    if (stream == nullptr) throw ObjectDisposedError("DelegateBoundHolder");
    // The token is checked before the name, so even an unknown name needs a token that passes.
    owner_.Check();
    if (name.empty()) return nullptr;
    auto it = index_.find(ArchiveNames::Normalise(name));
    if (it == index_.end()) return nullptr;
    std::unique_ptr<MemoryStream> header = BuildWaveHeader(it->second);
    return std::make_unique<ConcatenatedReadStream>(std::move(header),
                                                    stream->CreateSubView(it->second.Offset, it->second.Size));
}

void DelegateBoundHolder::Dispose() {
    // Only the call that gets the non-null pointer releases the view.
    if (std::shared_ptr<SharedStreamSegment> old = dataStream_.exchange(nullptr)) old->Release();
}

std::unique_ptr<MemoryStream> DelegateBoundHolder::BuildWaveHeader(const SampleBankEntry& entry) {
    // Must precede the cast to 32 bits below, which would silently cut a larger size.
    if (entry.Size < 0 || entry.Size > std::numeric_limits<uint32_t>::max()) throw OverflowError();
    const bool ima = entry.Encoding == SampleEncoding::ImaAdpcm;
    Common::WaveHeaderWriter::Fields fields;
    fields.FormatCode = ima ? Common::WaveReader::ImaAdpcmCode : Common::WaveReader::PcmCode;
    fields.Channels = static_cast<uint16_t>(entry.Channels);
    fields.SampleRate = entry.SampleRate;
    fields.ByteRate = entry.ByteRate;
    // A PCM block is one 16-bit sample for each channel: stereo gives 2 * 2 = 4 bytes. ADPCM takes
    // its block size from the entry.
    fields.BlockAlign = static_cast<uint16_t>(ima ? entry.BlockAlign : entry.Channels * 2);
    fields.BitsPerSample = ima ? 4 : 16;
    fields.DataSize = static_cast<uint32_t>(entry.Size);
    // PCM leaves these two fields at their defaults; the sample count is worked out from the data
    // size and the block layout.
    if (ima) {
        fields.SamplesPerBlock = entry.SamplesPerBlock;
        fields.FactSamples = ImaAdpcmSampleCount(entry.Size, entry.BlockAlign, entry.Channels, entry.SamplesPerBlock);
    }
    return Common::WaveHeaderWriter::Write(fields);
}

} // namespace Veltor::Tesk
