/*
 * Feeds a file held in memory to mpg123 through read and seek callbacks and hands out the decoded
 * samples. The constructor sets the accepted output formats, opens the data and takes the channel
 * count and rate from its start; Read then refuses a stream that changes either. The callbacks
 * receive the State object by address, so it must stay in place while the handle is open.
 */
#include "Veltor.Mods.Common/Audio/Mp3Decoder.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace Veltor::Common {

namespace {

void InitialiseLibrary() {
    static std::once_flag once;
    // Decoders made at the same time on several threads wait for one initialisation. If it throws,
    // the flag stays unset and the next decoder tries again.
    std::call_once(once, [] {
        if (mpg123_init() != MPG123_OK) throw InvalidOperationError("The MP3 decoder library cannot start.");
    });
}

} // namespace

struct Mp3Decoder::State {
    SoundBytes Bytes;
    std::size_t Position = 0;
    mpg123_handle* Handle = nullptr;
    bool Ended = false;

    // Runs also when the Mp3Decoder constructor throws after making the handle, because state_ is
    // a finished member by then. Bytes is destroyed only after this body, so it outlives the
    // handle.
    ~State() {
        if (Handle != nullptr) {
            mpg123_close(Handle);
            mpg123_delete(Handle);
        }
    }
    std::string Error() const { return Handle != nullptr ? mpg123_strerror(Handle) : "no decoder"; }

    static mpg123_ssize_t ReadBytes(void* source, void* target, std::size_t count) {
        auto* s = static_cast<State*>(source);
        // With 10 bytes left, a request for 4096 copies 10 and the next one returns 0, which
        // mpg123 takes as the end of the data.
        const std::size_t n = std::min(count, s->Bytes->size() - s->Position);
        std::memcpy(target, s->Bytes->data() + s->Position, n);
        s->Position += n;
        return static_cast<mpg123_ssize_t>(n);
    }
    static off_t SeekBytes(void* source, off_t offset, int whence) {
        auto* s = static_cast<State*>(source);
        const auto size = static_cast<off_t>(s->Bytes->size());
        off_t base = 0;
        if (whence == SEEK_CUR)
            base = static_cast<off_t>(s->Position);
        else if (whence == SEEK_END)
            base = size;
        else if (whence != SEEK_SET)
            return -1;
        const off_t target = base + offset;
        // The position may equal the size but never pass it; otherwise the subtraction in
        // ReadBytes would wrap around.
        if (target < 0 || target > size) return -1;
        s->Position = static_cast<std::size_t>(target);
        return target;
    }
};

Mp3Decoder::Mp3Decoder(SoundBytes bytes) : state_(std::make_unique<State>()) {
    InitialiseLibrary();
    state_->Bytes = std::move(bytes);
    int error = MPG123_OK;
    state_->Handle = mpg123_new(nullptr, &error);
    if (state_->Handle == nullptr)
        throw ContentError(fmt::format("The MP3 decoder cannot be made: {}", mpg123_plain_strerror(error)));
    mpg123_handle* h = state_->Handle;
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Every rate, always as 16-bit signed samples.
    mpg123_format_none(h);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    // The callbacks must be in place before the handle is opened, and the pointer given on opening
    // is what they receive as source.
    if (mpg123_replace_reader_handle(h, &State::ReadBytes, &State::SeekBytes, nullptr) != MPG123_OK ||
        mpg123_open_handle(h, state_.get()) != MPG123_OK)
        throw ContentError(fmt::format("The MP3 data cannot be opened: {}", state_->Error()));
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK)
        throw ContentError(fmt::format("The MP3 data holds no readable frame: {}", state_->Error()));
    channels_ = channels;
    sampleRate_ = static_cast<int32_t>(rate);
}

Mp3Decoder::~Mp3Decoder() = default;

double Mp3Decoder::TotalSeconds() {
    // Without the scan, mpg123_length may only estimate. It counts samples per channel, so 441000
    // at 44100 Hz are 10 seconds whatever the channel count.
    if (sampleRate_ < 1 || mpg123_scan(state_->Handle) != MPG123_OK) return 0.0;
    const off_t samples = mpg123_length(state_->Handle);
    return samples < 0 ? 0.0 : static_cast<double>(samples) / sampleRate_;
}

int32_t Mp3Decoder::Read(std::span<uint8_t> buffer) {
    std::size_t total = 0;
    while (total < buffer.size() && !state_->Ended) {
        std::size_t done = 0;
        const int result = mpg123_read(state_->Handle, buffer.data() + total, buffer.size() - total, &done);
        // Counted before the result is examined, since bytes can arrive together with a result
        // other than MPG123_OK.
        total += done;
        if (result == MPG123_DONE) {
            state_->Ended = true;
        } else if (result == MPG123_NEW_FORMAT) {
            // The report alone is no error. Only a difference from the values found by the
            // constructor is, because callers interpret the samples by those.
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(state_->Handle, &rate, &channels, &encoding);
            if (channels != channels_ || rate != sampleRate_)
                throw ContentError("The MP3 stream changes its channel count or sample rate.");
        } else if (result != MPG123_OK) {
            throw ContentError(fmt::format("The MP3 data is damaged: {}", state_->Error()));
        } else if (done == 0) {
            // Neither bytes nor an error: leaving here prevents an endless loop, and as Ended
            // stays false, a later call asks again.
            break;
        }
    }
    return static_cast<int32_t>(total);
}

} // namespace Veltor::Common
