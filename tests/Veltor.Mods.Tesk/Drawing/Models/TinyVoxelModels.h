#pragma once

// Tiny voxel models of our own format for the tests: 2 x 2 x 2 sections whose
// voxels count up from 1, and transforms that move section s by s along X
// (plus the frame number along Y).

#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Tesk/Formats/VoxelModelFile.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelMatrix.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {

inline VoxelModelFile TinyModel(int32_t sections, int32_t edge = 2) {
    VoxelModelFile model;
    for (int32_t s = 0; s < sections; ++s) {
        VoxelSection section;
        section.Size = {edge, edge, edge};
        const auto count = static_cast<std::size_t>(edge * edge * edge);
        for (std::size_t i = 0; i < count; ++i) {
            section.Colours.push_back(static_cast<uint8_t>(1 + i + 16 * s));
            section.Normals.push_back(static_cast<uint8_t>(i));
        }
        model.Sections.push_back(std::move(section));
    }
    return model;
}

inline VoxelTransformsFile TinyTransforms(int32_t sections, int32_t frames) {
    VoxelTransformsFile transforms;
    transforms.SectionCount = sections;
    transforms.FrameCount = frames;
    for (int32_t f = 0; f < frames; ++f)
        for (int32_t s = 0; s < sections; ++s)
            transforms.Matrices.push_back(MatrixTranslation(static_cast<float>(s), static_cast<float>(f), 0));
    return transforms;
}

template <class File>
std::string Bytes(const File& file) {
    MemoryStream stream;
    file.Write(stream);
    const std::vector<uint8_t> bytes = stream.ToVector();
    return std::string(bytes.begin(), bytes.end());
}

inline std::vector<uint8_t> MemoryStreamOf(const std::string& bytes) {
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

} // namespace Veltor::Tesk::Testing
