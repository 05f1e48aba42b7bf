/*
 * Computes unit normals and packs them into palette colours. SpiralNormals builds flat x, y, z
 * tables, NormalTable keeps two of them as statics and hands out a view of one, Colours encodes
 * each triple through NormalColour, and LoadPalettes registers the result as a FixedPalette.
 */
#include "Veltor.Mods.Tesk/Drawing/Palettes/VoxelNormalsPaletteConfig.h"

#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace Veltor::Tesk {

namespace VoxelNormalsPaletteDetail {

// Our models' normals: n points spread evenly over the unit sphere along a
// golden-angle spiral, from the north pole down. Built once.
std::vector<float> SpiralNormals(int32_t n) {
    std::vector<float> table;
    table.reserve(static_cast<std::size_t>(n) * 3);
    // About 2.4 radians, or 137.5 degrees: the turn from one point to the next.
    const double golden = std::numbers::pi * (3.0 - std::sqrt(5.0));
    for (int32_t k = 0; k < n; ++k) {
        // The half step puts each point in the middle of its own slice of height and keeps z off
        // the poles, so the root below stays positive. With n = 36, z runs from 1 - 1/36 = 0.9722
        // down to -0.9722.
        const double z = 1.0 - 2.0 * (k + 0.5) / n;
        const double r = std::sqrt(1.0 - z * z);
        const double phi = golden * k;
        table.push_back(static_cast<float>(r * std::cos(phi)));
        table.push_back(static_cast<float>(r * std::sin(phi)));
        table.push_back(static_cast<float>(z));
    }
    return table;
}

} // namespace VoxelNormalsPaletteDetail

VoxelNormalsPaletteConfig::VoxelNormalsPaletteConfig() {
    PaletteName = std::string(DefaultName);
    AllowEffects = false;
}

std::span<const float> VoxelNormalsPaletteConfig::NormalTable(int32_t normalsType) {
    static const std::vector<float> small = VoxelNormalsPaletteDetail::SpiralNormals(36);
    static const std::vector<float> large = VoxelNormalsPaletteDetail::SpiralNormals(244);
    // Both tables are statics that are not changed after they are built, so the span stays valid
    // for callers that keep it.
    return normalsType == LargeTableType ? std::span<const float>(large) : std::span<const float>(small);
}

uint32_t VoxelNormalsPaletteConfig::NormalColour(float x, float y, float z) noexcept {
    auto part = [](float v) {
        const float scaled = (v + 1.0f) * 0.5f * 255.0f;
        // Adding 0.5 before the truncating cast rounds to nearest, since parts of a unit normal
        // scale to non-negative values: v = -1 gives 0, v = 0 gives 127.5 + 0.5 = 128, and v = 1
        // gives 255.
        return static_cast<uint32_t>(static_cast<int64_t>(static_cast<double>(scaled) + 0.5)) & 0xFFu;
    };
    return 0xFF000000u | part(x) << 16 | part(y) << 8 | part(z);
}

std::array<uint32_t, 256> VoxelNormalsPaletteConfig::Colours() const {
    std::array<uint32_t, 256> colours{};
    const std::span<const float> table = NormalTable(NormalsType);
    // Three floats make one normal, so the small table of 108 floats stops at k = 36. The second
    // test keeps the write inside the array if a table ever held more than 256 normals.
    for (std::size_t k = 0; k * 3 < table.size() && k < colours.size(); ++k)
        colours[k] = NormalColour(table[k * 3], table[k * 3 + 1], table[k * 3 + 2]);
    return colours;
}

void VoxelNormalsPaletteConfig::LoadPalettes(WorldRenderer& renderer, const SimulationWorld&) const {
    const std::array<uint32_t, 256> colours = Colours();
    Register(renderer, std::make_shared<FixedPalette>(std::span<const uint32_t>(colours)));
}

const TypeInfo& VoxelNormalsPaletteConfig::StaticType() {
    using C = VoxelNormalsPaletteConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("VoxelNormalsPaletteConfig")
                                      .Base<Common::PaletteProviderConfig>()
                                      .Field("NormalsType", &C::NormalsType)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
