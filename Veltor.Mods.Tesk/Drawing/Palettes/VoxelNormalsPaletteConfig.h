#pragma once

// The palette that maps a voxel's normal index to its unit normal, coded as
// a colour (x, y and z from -1..1 to 0..255 in red, green and blue): the
// voxel models' lighting reads it. Type 4 selects the table of 244 normals,
// any other the table of 36; entries past the table are 0.

#include "Veltor.Mods.Common/Drawing/Palettes/PaletteProviderConfig.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace Veltor::Tesk {

class VoxelNormalsPaletteConfig final : public Common::PaletteProviderConfig {
public:
    // The name the voxel bodies look their normals palette up under.
    static constexpr std::string_view DefaultName = "normals";
    static constexpr int32_t LargeTableType = 4;

    int32_t NormalsType = 2;

    VoxelNormalsPaletteConfig();

    // The unit normals of the voxel models: 36 (x, y, z) or 244.
    static std::span<const float> NormalTable(int32_t normalsType);
    // A normal as a colour: each part (v + 1) / 2 * 255, rounded.
    static uint32_t NormalColour(float x, float y, float z) noexcept;
    std::array<uint32_t, 256> Colours() const;

    void LoadPalettes(WorldRenderer& renderer, const SimulationWorld& world) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
