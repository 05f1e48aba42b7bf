#pragma once

// Our small voxel model format, little-endian throughout:
//
//     "VXM1"                      magic
//     uint8 section count         1 .. MaxSections
//     per section:
//         uint8 size x, y, z      each 1 .. MaxEdge
//         x * y * z voxels        two bytes each, x fastest, then y, then z:
//                                 colour index (0 = empty), normal index
//
// and its transforms file, one matrix a section for each frame:
//
//     "VXT1"                      magic
//     uint8 section count         as in the model
//     uint16 frame count          1 .. MaxFrames
//     frames * sections * 16      float32, column-major, frame by frame
//
// Bad magic or sizes are InvalidDataError, short data EndOfStreamError, and
// nothing is allocated before the sizes are checked.

#include <array>
#include <cstdint>
#include <vector>

namespace Veltor {
class Stream;
}

namespace Veltor::Tesk {

struct VoxelSection {
    std::array<int32_t, 3> Size{};
    // Size x * y * z entries each, in file order.
    std::vector<uint8_t> Colours;
    std::vector<uint8_t> Normals;

    uint8_t ColourAt(int32_t x, int32_t y, int32_t z) const {
        return Colours[static_cast<std::size_t>((z * Size[1] + y) * Size[0] + x)];
    }
};

struct VoxelModelFile {
    static constexpr int32_t MaxSections = 64;
    static constexpr int32_t MaxEdge = 64;
    static constexpr int32_t MaxFrames = 1024;

    std::vector<VoxelSection> Sections;

    static VoxelModelFile Read(Stream& stream);
    void Write(Stream& stream) const;
};

struct VoxelTransformsFile {
    int32_t SectionCount = 0;
    int32_t FrameCount = 0;
    // FrameCount * SectionCount matrices, frame by frame.
    std::vector<std::array<float, 16>> Matrices;

    const std::array<float, 16>& At(int32_t section, int32_t frame) const {
        return Matrices[static_cast<std::size_t>(frame * SectionCount + section)];
    }

    static VoxelTransformsFile Read(Stream& stream);
    void Write(Stream& stream) const;
};

} // namespace Veltor::Tesk
