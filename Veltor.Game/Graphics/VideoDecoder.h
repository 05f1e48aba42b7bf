#pragma once

// A decoded video as the playback control reads it: its frame rate, frame
// count and size, the pixels of the current frame (Width x Height ARGB
// values, row by row), stepping to the next frame and back to the first,
// and its audio track (PCM bytes with their format), when it has one.

#include <cstdint>
#include <span>

namespace Veltor {

class VideoDecoder {
public:
    virtual ~VideoDecoder() = default;

    // Frames per second.
    virtual uint8_t FrameRate() const = 0;
    virtual uint16_t FrameCount() const = 0;
    virtual uint16_t Width() const = 0;
    virtual uint16_t Height() const = 0;
    virtual std::span<const uint32_t> CurrentFrameData() const = 0;
    // 0 for the first frame.
    virtual int32_t CurrentFrameIndex() const = 0;
    // Decodes the next frame.
    virtual void AdvanceFrame() = 0;
    // Back to the first frame.
    virtual void Reset() = 0;
    virtual bool HasAudio() const = 0;
    virtual std::span<const uint8_t> AudioData() const = 0;
    virtual int32_t AudioChannels() const = 0;
    virtual int32_t SampleBits() const = 0;
    virtual int32_t SampleRate() const = 0;
};

} // namespace Veltor
