#pragma once

// A beam drawn as a wave in world height: from the source along the beam
// vector in steps of one segment, each point lifted by the amplitude times
// the sine of its phase. The wave covers whole wavelengths, so it may
// reach past the beam's end; the segments one item draws are capped so
// that a long beam with a short wave cannot stall a frame. A zero beam
// draws nothing. A depth-offset copy keeps the item's own depth offset.

#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/WorldLength.h"

#include <cstdint>

namespace Veltor::Yarv2 {

class WaveBeamDrawItem final : public Common::OverlayDrawItem {
public:
    // The most segments one item draws.
    static constexpr int64_t MaxSegments = 8192;

    WaveBeamDrawItem(Int3Position source, int32_t depthOffset, Int3Offset beam, WorldLength width, ArgbColor colour,
                     int32_t amplitude, int32_t wavelength, int32_t segmentsPerWave) noexcept
        : beam_(beam), width_(width), colour_(colour), amplitude_(amplitude), wavelength_(wavelength),
          segmentsPerWave_(segmentsPerWave), source_(source), depthOffset_(depthOffset) {}

    Int3Offset Beam() const noexcept { return beam_; }
    WorldLength Width() const noexcept { return width_; }
    ArgbColor Colour() const noexcept { return colour_; }
    int32_t Amplitude() const noexcept { return amplitude_; }

    Int3Position Position() const override { return source_; }
    int32_t ZOffset() const override { return depthOffset_; }
    RenderablePtr WithZOffset(int32_t zOffset) const override;
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    // DivideByZeroError for a wavelength or segment count of 0.
    void Draw(const WorldDrawView& view, Common::ColourDrawer& world, Common::ColourDrawer& screen) const override;

private:
    Int3Offset beam_;
    WorldLength width_;
    ArgbColor colour_;
    int32_t amplitude_;
    int32_t wavelength_;
    int32_t segmentsPerWave_;
    Int3Position source_;
    int32_t depthOffset_;
};

} // namespace Veltor::Yarv2
