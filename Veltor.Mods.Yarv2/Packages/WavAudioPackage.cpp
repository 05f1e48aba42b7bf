/*
 * Serves the clips of one bank as WAVE files assembled on demand. The constructor checks each
 * entry against the bank's length, indexes the entries by name and publishes the shared bank last.
 * AudioToWav then looks up a clip, opens a window on its bytes and joins it to a header from
 * BuildHeader, which relies on the limits Check has enforced. Dispose takes the bank away, after
 * which AudioToWav throws, while the name queries go on working from their own data.
 */
#include "Veltor.Mods.Yarv2/Packages/WavAudioPackage.h"

#include "Veltor.Game/Support/Collections/FillDictionaryCheckingConflicts.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/SharedStreamSegment.h"
#include "Veltor.Game/Support/Streams/SharedStreamSubView.h"
#include "Veltor.Mods.Common/Audio/WaveHeaderWriter.h"
#include "Veltor.Mods.Common/Audio/WaveReader.h"
#include "Veltor.Mods.Yarv2/Packages/WavClipStream.h"

#include <fmt/format.h>

#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <utility>

namespace Veltor::Yarv2 {

WavAudioPackage::WavAudioPackage(std::unique_ptr<Stream> bank, std::vector<AudioClipEntry> entries, std::string name)
    : name_(std::move(name)) {
    if (bank == nullptr) throw ArgumentNullError("bank");
    std::shared_ptr<SharedStreamSegment> shared = SharedStreamSegment::Create(std::move(bank));
    try {
        const int64_t length = shared->Length();
        // Checked before the names are indexed, so a bad clip is reported ahead of a name clash.
        for (const AudioClipEntry& entry : entries) Check(entry, length);
        FillDictionaryCheckingConflicts(
            entries, [](const AudioClipEntry& e) { return std::optional<std::string>(AudioClipEntry::KeyOf(e)); },
            [](const AudioClipEntry& e) { return e; }, fmt::format("Audio bank '{}' names clips twice:", name_), index_,
            [](const std::string& key) { return key; },
            [](const AudioClipEntry& e) { return AudioClipEntry::Describe(e); });
    } catch (...) {
        // The destructor does not run when a constructor throws, so the bank must be released
        // here.
        shared->Release();
        throw;
    }
    // Clashing names have thrown by now, so names_ holds each name once; it keeps the index order,
    // which the unordered map loses.
    names_.reserve(entries.size());
    for (const AudioClipEntry& entry : entries) names_.push_back(entry.Name);
    bank_.store(std::move(shared));
}

WavAudioPackage::~WavAudioPackage() {
    try {
        Dispose();
    } catch (...) {
        // Closing the bank failed; nothing is left to give back.
    }
}

void WavAudioPackage::Check(const AudioClipEntry& entry, int64_t bankLength) const {
    const auto refuse = [&](const std::string& why) {
        throw ContentError(fmt::format("Audio bank '{}': clip '{}' {}.", name_, entry.Name, why));
    };
    // Added in 64 bits, because an offset of 4294967295 and a length of 10 would wrap in 32 and
    // seem to fit. An empty clip right at the bank's end passes.
    const int64_t end = int64_t{entry.Offset} + int64_t{entry.Length};
    if (end > bankLength) refuse(fmt::format("ends at byte {}, past the bank's {} bytes", end, bankLength));
    if (int64_t{entry.Length} >= MaxClipLength)
        refuse(fmt::format("is {} bytes long, too long for a WAVE file", entry.Length));
    const bool pcm = (entry.Flags & AudioClipEntry::Pcm16) != 0;
    const bool ima = (entry.Flags & AudioClipEntry::ImaAdpcm) != 0;
    if (pcm && ima) refuse("is marked both 16-bit PCM and IMA ADPCM");
    // A block size left out of the index arrives as 0 and is refused here. The least is 4 bytes
    // for mono and 8 for stereo; the upper bound keeps the value within the 16-bit BlockAlign.
    if (ima && (entry.BlockSize < 4u * entry.Channels() || entry.BlockSize > 65535))
        refuse(fmt::format("has an IMA ADPCM block of {} bytes, not 4 a channel to 65535", entry.BlockSize));
    // The header holds the byte rate in 32 bits.
    if (ByteRate(entry) > std::numeric_limits<uint32_t>::max())
        refuse(fmt::format("at {} Hz plays {} bytes a second, more than a WAVE header holds", entry.SampleRate,
                           ByteRate(entry)));
}

uint64_t WavAudioPackage::ByteRate(const AudioClipEntry& entry) {
    const uint64_t rate = entry.SampleRate;
    // Two bytes a sample: stereo at 44100 Hz gives 2 x 2 x 44100 = 176400.
    if ((entry.Flags & AudioClipEntry::Pcm16) != 0) return 2u * uint64_t{entry.Channels()} * rate;
    // A block smaller than its channel headers must stop here, since ImaSamplesPerBlock subtracts
    // them in unsigned arithmetic and would wrap.
    if ((entry.Flags & AudioClipEntry::ImaAdpcm) == 0 || entry.BlockSize < 4u * entry.Channels()) return 0;
    // The block's bytes over its samples, at the clip's rate.
    const uint32_t block = entry.BlockSize;
    const uint32_t samples = ImaSamplesPerBlock(block, entry.Channels());
    // Equals block x rate / samples, rounded down. A mono block of 256 bytes holds 505 samples, so
    // at 22050 Hz the result is 11177.
    return static_cast<uint64_t>(
        std::floor(2.0 * block / static_cast<double>(samples) * (static_cast<double>(rate) * 0.5)));
}

std::vector<std::string> WavAudioPackage::Contents() const { return names_; }

bool WavAudioPackage::Contains(std::string_view name) const { return index_.contains(std::string(name)); }

uint32_t WavAudioPackage::ImaSamplesPerBlock(uint32_t blockSize, uint16_t channels) {
    const uint32_t headerBytes = 4u * channels;
    // Each channel's header carries one sample, hence the + 1. The rest is 4 bits a channel for
    // each sample frame, so the divisor in bits happens to equal headerBytes: mono 256 gives 252 x
    // 8 / 4 + 1 = 505, and so does stereo 512.
    return (blockSize - headerBytes) * 8u / headerBytes + 1u;
}

std::unique_ptr<MemoryStream> WavAudioPackage::BuildHeader(const AudioClipEntry& entry) {
    Common::WaveHeaderWriter::Fields fields;
    fields.Channels = entry.Channels();
    fields.SampleRate = entry.SampleRate;
    fields.DataSize = entry.Length;
    if ((entry.Flags & AudioClipEntry::Pcm16) != 0) {
        fields.FormatCode = Common::WaveReader::PcmCode;
        // The narrowing loses nothing for an entry that passed Check, which bounds the byte rate
        // to 32 bits.
        fields.ByteRate = static_cast<uint32_t>(ByteRate(entry));
        fields.BlockAlign = static_cast<uint16_t>(fields.Channels * 2);
        fields.BitsPerSample = 16;
        return Common::WaveHeaderWriter::Write(fields);
    }
    // Null tells AudioToWav to serve the clip's bytes without a header.
    if ((entry.Flags & AudioClipEntry::ImaAdpcm) == 0) return nullptr;
    const uint32_t block = entry.BlockSize;
    const uint32_t samples = ImaSamplesPerBlock(block, fields.Channels);
    fields.FormatCode = Common::WaveReader::ImaAdpcmCode;
    fields.ByteRate = static_cast<uint32_t>(ByteRate(entry));
    // A clip shorter than one block is one short block.
    fields.BlockAlign = static_cast<uint16_t>(block <= entry.Length ? block : entry.Length);
    fields.BitsPerSample = 4;
    fields.SamplesPerBlock = static_cast<uint16_t>(samples);
    fields.FactSamples = entry.Length * 4u;
    return Common::WaveHeaderWriter::Write(fields);
}

std::unique_ptr<Stream> WavAudioPackage::AudioToWav(std::string_view name) const {
    // The local reference keeps the segment object alive through this call even if another thread
    // disposes the package meanwhile. A disposed package throws before the name is looked up, so
    // even an unknown name gets the error.
    const std::shared_ptr<SharedStreamSegment> bank = bank_.load();
    if (bank == nullptr) throw ObjectDisposedError("WavAudioPackage");
    auto it = index_.find(std::string(name));
    if (it == index_.end()) return nullptr;
    const AudioClipEntry& entry = it->second;
    try {
        std::unique_ptr<Stream> data = bank->CreateSubView(entry.Offset, entry.Length);
        std::unique_ptr<MemoryStream> header = BuildHeader(entry);
        if (header == nullptr) return data;
        return std::make_unique<WavClipStream>(std::move(header), std::move(data));
    } catch (const Error&) {
        // Only failures derived from Error are wrapped; others, such as bad_alloc, pass on
        // unchanged.
        std::throw_with_nested(InvalidDataError(
            fmt::format("The clip '{}' at {} Hz could not be served as a WAVE file.", name, entry.SampleRate)));
    }
}

void WavAudioPackage::Dispose() {
    // The exchange hands the old bank to one caller only, so repeated or concurrent calls, the
    // destructor's included, release it once.
    if (std::shared_ptr<SharedStreamSegment> old = bank_.exchange(nullptr)) old->Release();
}

} // namespace Veltor::Yarv2
