#include "Veltor.Mods.Tesk/Formats/SampleBanks/DelegateBoundHolder.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/SharedStreamSegment.h"
#include "Veltor.Game/Support/Streams/SharedStreamSubView.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/ConcatenatedReadStream.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleBankReader.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace Veltor::Tesk {

namespace DelegateBoundHolderDetail {

struct LittleEndianBytes {
    std::vector<uint8_t> bytes;
    void Text(std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }
    void U16(uint32_t value) {
        bytes.push_back(static_cast<uint8_t>(value));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
    }
    void U32(uint32_t value) {
        for (int32_t i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
};

} // namespace DelegateBoundHolderDetail

DelegateBoundHolder::DelegateBoundHolder(std::string name, const std::vector<SampleBankEntry>& entries,
                                         std::shared_ptr<SharedStreamSegment> dataStream, Common::AccessToken owner)
    : owner_(std::move(owner)), name_(std::move(name)) {
    if (dataStream == nullptr) throw ArgumentNullError("dataStream");
    for (const SampleBankEntry& entry : entries)
        if (index_.emplace(entry.Name, entry).second) names_.push_back(entry.Name);
    dataStream_.store(std::move(dataStream));
}

DelegateBoundHolder::~DelegateBoundHolder() {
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
    const std::shared_ptr<SharedStreamSegment> stream = dataStream_.load();
    if (stream == nullptr) throw ObjectDisposedError("DelegateBoundHolder");
    owner_.Check();
    if (name.empty()) return nullptr;
    auto it = index_.find(ArchiveNames::Normalise(name));
    if (it == index_.end()) return nullptr;
    std::unique_ptr<MemoryStream> header = BuildWaveHeader(it->second);
    return std::make_unique<ConcatenatedReadStream>(std::move(header),
                                                    stream->CreateSubView(it->second.Offset, it->second.Size));
}

void DelegateBoundHolder::Dispose() {
    if (std::shared_ptr<SharedStreamSegment> old = dataStream_.exchange(nullptr)) old->Release();
}

std::unique_ptr<MemoryStream> DelegateBoundHolder::BuildWaveHeader(const SampleBankEntry& entry) {
    using DelegateBoundHolderDetail::LittleEndianBytes;
    if (entry.Size < 0 || entry.Size > std::numeric_limits<uint32_t>::max()) throw OverflowError();
    const auto size = static_cast<uint32_t>(entry.Size);
    const bool ima = entry.Encoding == SampleEncoding::ImaAdpcm;
    LittleEndianBytes out;
    out.Text("RIFF");
    out.U32(CheckedAdd<uint32_t>(size, ima ? 52u : 36u));
    out.Text("WAVE");
    out.Text("fmt ");
    out.U32(ima ? 20 : 16);
    out.U16(ima ? 0x11 : 1);
    out.U16(entry.Channels);
    out.U32(entry.SampleRate);
    out.U32(entry.ByteRate);
    out.U16(ima ? entry.BlockAlign : entry.Channels * 2);
    out.U16(ima ? 4 : 16);
    if (ima) {
        out.U16(2);
        out.U16(entry.SamplesPerBlock);
        out.Text("fact");
        out.U32(4);
        out.U32(ImaAdpcmSampleCount(entry.Size, entry.BlockAlign, entry.Channels, entry.SamplesPerBlock));
    }
    out.Text("data");
    out.U32(size);
    return std::make_unique<MemoryStream>(std::move(out.bytes), false);
}

} // namespace Veltor::Tesk
