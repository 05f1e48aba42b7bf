#pragma once

// A read-only content package over one audio bank: a stream holding the raw
// data of many clips, described by their entries. Opening a clip by name
// gives a complete RIFF/WAVE file made on the fly: a built header (16-bit
// PCM, or IMA ADPCM with its fact chunk; none for a clip of neither coding)
// followed by a window on the clip's bytes in the bank. Nothing is decoded
// or copied. Names compare exactly; the package opens no nested packages.
//
// Every entry is checked when the package is made, so that a served header
// never states a size or a block the data cannot hold.

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Mods.Yarv2/Packages/AudioClipEntry.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Veltor {
class MemoryStream;
class SharedStreamSegment;
} // namespace Veltor

namespace Veltor::Yarv2 {

class WavAudioPackage final : public ContentPackage {
public:
    // Clips of 2^31 bytes or more are refused, as are longer ones whose
    // RIFF size would not fit in 32 bits.
    static constexpr int64_t MaxClipLength = int64_t{1} << 31;

    // Takes the bank (readable and seekable). ArgumentNullError for a
    // missing stream; ContentError naming the package and every clip name
    // given twice; ContentError naming the clip for a clip past the bank's
    // end, of MaxClipLength bytes or more, marked both PCM and IMA ADPCM, or
    // an IMA ADPCM clip whose block is below 4 bytes a channel or above
    // 65535. The bank is closed when the package is refused.
    WavAudioPackage(std::unique_ptr<Stream> bank, std::vector<AudioClipEntry> entries, std::string name);
    ~WavAudioPackage() override;

    std::string Name() const override { return name_; }
    // Every clip name once, in the entries' order.
    std::vector<std::string> Contents() const override;
    // AudioToWav.
    std::unique_ptr<Stream> GetStream(std::string_view name) const override { return AudioToWav(name); }
    bool Contains(std::string_view name) const override;
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view, ContentFileSystem*) override { return nullptr; }
    // Closes the bank; streams served before read no more.
    void Dispose() override;

    // The clip as a WAVE file, or null for a name the bank does not hold.
    // ObjectDisposedError once disposed; a failure while building the
    // stream comes as InvalidDataError naming the clip and its rate, with
    // the failure nested in it.
    std::unique_ptr<Stream> AudioToWav(std::string_view name) const;

    // The clip's header at position 0, or null for a clip of neither coding.
    static std::unique_ptr<MemoryStream> BuildHeader(const AudioClipEntry& entry);
    // The samples of one IMA ADPCM block: 2 x B - 7 for one channel; for
    // two, the four header bytes of each channel leave (B - 8) bytes of
    // nibble pairs, B - 7 sample frames.
    static uint32_t ImaSamplesPerBlock(uint32_t blockSize, uint16_t channels);
    // The bytes a second of the clip, as its header states them; a clip
    // whose rate does not fit the header's 32 bits is refused on opening.
    // 0 for a clip of neither coding.
    static uint64_t ByteRate(const AudioClipEntry& entry);

private:
    void Check(const AudioClipEntry& entry, int64_t bankLength) const;

    std::string name_;
    std::atomic<std::shared_ptr<SharedStreamSegment>> bank_;
    std::unordered_map<std::string, AudioClipEntry> index_;
    std::vector<std::string> names_;
};

} // namespace Veltor::Yarv2
