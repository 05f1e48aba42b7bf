#pragma once

// One loaded voxel model: its sections with their voxels, the per-frame
// transform of each section, and where the loader put each section's
// slices (a range of the loader's vertices on one sheet). The loader fills
// the render data and fills it again when it rebuilds its sheet.

#include "Veltor.Mods.Tesk/Formats/VoxelModelFile.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelMatrix.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class Sheet;
}

namespace Veltor::Tesk {

class VoxelModelLoader;

struct ModelRenderData {
    int32_t VertexStart = 0;
    // 0 while the section waits for a sheet large enough.
    int32_t VertexCount = 0;
    std::shared_ptr<Sheet> RenderSheet;
};

class VoxelModel {
public:
    // InvalidDataError when the transforms are for another section count.
    VoxelModel(std::string name, VoxelModelFile model, VoxelTransformsFile transforms);

    const std::string& Name() const noexcept { return name_; }
    int32_t SectionCount() const noexcept { return static_cast<int32_t>(model_.Sections.size()); }
    int32_t FrameCount() const noexcept { return transforms_.FrameCount; }
    // ArgumentOutOfRangeError for a section the model lacks.
    const VoxelSection& Section(int32_t section) const;
    const ModelRenderData& RenderData(int32_t section) const;
    // The frame wraps around the frame count.
    ModelMatrix SectionTransform(int32_t section, uint32_t frame) const;

private:
    friend class VoxelModelLoader;
    std::size_t Checked(int32_t section) const;

    std::string name_;
    VoxelModelFile model_;
    VoxelTransformsFile transforms_;
    std::vector<ModelRenderData> renderData_;
};

} // namespace Veltor::Tesk
