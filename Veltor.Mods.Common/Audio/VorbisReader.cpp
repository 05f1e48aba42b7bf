/*
 * Runs libvorbisfile over bytes in memory. TryOpen builds a State, whose static callbacks stand in
 * for file reads and seeks, and passes it to the constructor, which takes the channel count and
 * rate from the stream header. ReadSamples then pulls decoded frames and interleaves them. The
 * library signals failures by negative codes, which become a ContentError when opening or reading,
 * and a length of 0 in TotalSeconds.
 */
#include "Veltor.Mods.Common/Audio/VorbisReader.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Veltor::Common {

// The library holds the address of this object as its data source, so a State must not move once
// opened; VorbisReader therefore keeps it on the heap.
struct VorbisReader::State {
    SoundBytes Bytes;
    std::size_t Position = 0;
    OggVorbis_File File{};
    // True once File holds something that ov_clear has to release.
    bool Open = false;

    ~State() {
        if (Open) ov_clear(&File);
    }

    // Has the contract of fread: whole items only, and their number as the result. With 10 bytes
    // left and items of 4, it copies 8 bytes and returns 2; at the end it returns 0.
    static std::size_t Read(void* target, std::size_t size, std::size_t count, void* source) {
        auto* s = static_cast<State*>(source);
        if (size == 0) return 0;
        const std::size_t left = s->Bytes->size() - s->Position;
        const std::size_t items = std::min(count, left / size);
        std::memcpy(target, s->Bytes->data() + s->Position, items * size);
        s->Position += items * size;
        return items;
    }
    // Has the contract of fseek: 0 on success, -1 on refusal, which leaves Position as it was. The
    // end itself is a valid target. In 1000 bytes, SEEK_END with -100 goes to 900.
    static int Seek(void* source, ogg_int64_t offset, int whence) {
        auto* s = static_cast<State*>(source);
        const auto size = static_cast<ogg_int64_t>(s->Bytes->size());
        ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s->Position) : size;
        if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
        const ogg_int64_t target = base + offset;
        if (target < 0 || target > size) return -1;
        s->Position = static_cast<std::size_t>(target);
        return 0;
    }
    static long Tell(void* source) { return static_cast<long>(static_cast<State*>(source)->Position); }
};

std::unique_ptr<VorbisReader> VorbisReader::TryOpen(SoundBytes bytes) {
    auto state = std::make_unique<State>();
    state->Bytes = std::move(bytes);
    // The order is read, seek, close, tell. There is no close callback, because State owns the
    // bytes.
    const ov_callbacks callbacks{&State::Read, &State::Seek, nullptr, &State::Tell};
    // Anything that does not open with an Ogg page is refused; damaged Ogg
    // Vorbis data is an error. (A failed open cleans up after itself.)
    const std::vector<uint8_t>& b = *state->Bytes;
    if (b.size() < 4 || std::memcmp(b.data(), "OggS", 4) != 0) return nullptr;
    const int tested = ov_test_callbacks(state.get(), &state->File, nullptr, 0, callbacks);
    if (tested != 0) throw ContentError(fmt::format("The Ogg Vorbis stream cannot be opened (error {}).", tested));
    // Set before the second opening step, so that the destructor also clears File if that step
    // throws.
    state->Open = true;
    const int opened = ov_test_open(&state->File);
    if (opened != 0) throw ContentError(fmt::format("The Ogg Vorbis stream cannot be decoded (error {}).", opened));
    return std::unique_ptr<VorbisReader>(new VorbisReader(std::move(state)));
}

VorbisReader::VorbisReader(std::unique_ptr<State> state) : state_(std::move(state)) {
    // The -1 asks for the logical stream being decoded now. If this throws, state_ is already
    // built and gets released.
    const vorbis_info* info = ov_info(&state_->File, -1);
    if (info == nullptr) throw ContentError("The Ogg Vorbis stream has no stream header.");
    channels_ = info->channels;
    sampleRate_ = static_cast<int32_t>(info->rate);
}

VorbisReader::~VorbisReader() = default;

double VorbisReader::TotalSeconds() const {
    // The -1 asks for the whole physical stream; a negative result is an error code, not a time.
    const double seconds = ov_time_total(&state_->File, -1);
    return seconds < 0 ? 0.0 : seconds;
}

int32_t VorbisReader::ReadSamples(std::span<float> samples) {
    if (channels_ < 1) return 0;
    // Rounds down to whole frames: 4097 floats in stereo ask for 2048 frames. The library may
    // deliver fewer than asked, so a short result does not mean the end.
    const auto frames = static_cast<int>(samples.size() / static_cast<std::size_t>(channels_));
    if (frames == 0) return 0;
    float** pcm = nullptr;
    int section = 0;
    long got = 0;
    do {
        got = ov_read_float(&state_->File, &pcm, frames, &section);
    } while (got == OV_HOLE); // a gap in the data; decoding goes on after it
    if (got < 0) throw ContentError(fmt::format("The Ogg Vorbis data is damaged (error {}).", got));
    if (got == 0) return 0;
    // A chained stream may change its channel count; only one is played.
    const vorbis_info* info = ov_info(&state_->File, section);
    if (info == nullptr || info->channels != channels_)
        throw ContentError("The Ogg Vorbis stream changes its channel count.");
    // The library gives one array per channel, while callers expect interleaved samples: in
    // stereo, frame 3 of channel 1 goes to index 7.
    for (long f = 0; f < got; ++f)
        for (int32_t c = 0; c < channels_; ++c) samples[static_cast<std::size_t>(f * channels_ + c)] = pcm[c][f];
    const auto written = static_cast<int32_t>(got);
    return written * channels_;
}

} // namespace Veltor::Common
