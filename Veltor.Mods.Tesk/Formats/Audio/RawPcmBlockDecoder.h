#pragma once

// Our own voice blocks: one after another, a uint32 byte count and that
// many bytes of PCM samples, delivered as they stand.

#include "Veltor.Mods.Tesk/Formats/Audio/VoiceBlockDecoder.h"

#include <vector>

namespace Veltor::Tesk {

class RawPcmBlockDecoder final : public VoiceBlockDecoder {
public:
    // InvalidDataError for a block that runs past the end of the bytes.
    explicit RawPcmBlockDecoder(std::vector<uint8_t> blocks);

    int32_t Read(std::span<uint8_t> buffer) override;
    int64_t Length() const override { return length_; }
    int64_t Position() const override { return position_; }
    void Release() override;
    bool Released() const noexcept { return released_; }

private:
    std::vector<uint8_t> samples_;
    int64_t length_ = 0;
    int64_t position_ = 0;
    bool released_ = false;
};

} // namespace Veltor::Tesk
