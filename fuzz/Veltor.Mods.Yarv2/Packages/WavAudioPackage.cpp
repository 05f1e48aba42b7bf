// Bytes as an audio bank's index text, up to the first zero byte, and the
// bank's data after it: the index and the package refuse what they cannot
// serve with a ContentError, and every clip they accept reads to its end as
// exactly its header and its bytes, the header's sizes matching the clip.
// The probes' name checks run on the index text as a name.

#include "Veltor.Mods.Yarv2/Packages/AudioBankIndex.h"
#include "Veltor.Mods.Yarv2/Packages/IndexedPackageProbe.h"
#include "Veltor.Mods.Yarv2/Packages/RejectingPackageProbe.h"
#include "Veltor.Mods.Yarv2/Packages/WavAudioPackage.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace WavAudioPackageFuzz {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Fuzzing::Check;

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

void Serve(const WavAudioPackage& package, const AudioClipEntry& clip) {
    std::unique_ptr<Stream> stream = package.AudioToWav(clip.Name);
    Check(stream != nullptr);
    std::vector<uint8_t> file;
    std::vector<uint8_t> buffer(1000);
    while (const int32_t n = stream->Read(buffer)) file.insert(file.end(), buffer.begin(), buffer.begin() + n);
    const bool pcm = (clip.Flags & AudioClipEntry::Pcm16) != 0;
    const bool ima = (clip.Flags & AudioClipEntry::ImaAdpcm) != 0;
    const size_t header = pcm ? 44 : ima ? 60 : 0;
    Check(file.size() == header + clip.Length);
    if (header == 0) return;
    Check(Le32(file, 4) == clip.Length + header - 8);
    Check(Le32(file, header - 4) == clip.Length);
}

void Run(std::string_view input) {
    const size_t split = input.find('\0');
    const std::string_view indexText = input.substr(0, split);
    const std::string_view bankText = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    if (IndexedPackageProbe::IsBankName(indexText)) {
        const std::string index = IndexedPackageProbe::IndexNameOf(indexText);
        Check(index.size() == indexText.size() + 1 && index.ends_with(IndexedPackageProbe::IndexExtension));
    }
    RejectingPackageProbe rejecting;
    std::unique_ptr<Stream> none;
    std::shared_ptr<ContentPackage> package;
    try {
        Check(!rejecting.TryParsePackage(none, indexText, nullptr, package));
    } catch (const ContentError&) {
    }
    Check(package == nullptr);

    std::vector<AudioClipEntry> clips;
    try {
        clips = AudioBankIndex::Parse(indexText, "fuzz.wavindex");
    } catch (const ContentError&) {
        return;
    }
    std::vector<uint8_t> bank(bankText.begin(), bankText.end());
    try {
        WavAudioPackage served(std::make_unique<MemoryStream>(std::move(bank), false), clips, "fuzz.wavbank");
        for (const AudioClipEntry& clip : clips) Serve(served, clip);
    } catch (const ContentError&) {
    }
}

} // namespace WavAudioPackageFuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    WavAudioPackageFuzz::Run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
