#pragma once

// Loads voxel models with their transforms from a map's files (the model
// "<name>.vxm", the transforms "<name>.vxt"), each (model, transforms) pair
// once, and packs every section's slices into one indexed sheet run: per
// z slice a colour and a normals sprite and one quad (six vertices) at the
// slice's height. A slice too large for the current sheet raises the wanted
// size instead and waits: ResetSheet packs every loaded model again on
// sheets of the wanted size. Drawing thread only.

#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class GridMap;
class ReadOnlyFileSystem;
class SheetBuilder;
} // namespace Veltor

namespace Veltor::Tesk {

// One corner of a slice quad: its place in the section's voxel frame and the
// pixel places of the slice in its colour and normals sprites.
struct ModelVertex {
    float X = 0, Y = 0, Z = 0;
    float U = 0, V = 0;
    float NormalU = 0, NormalV = 0;
    uint8_t ColourChannel = 0;
    uint8_t NormalChannel = 0;
};

class VoxelModelLoader {
public:
    static constexpr int32_t DefaultSheetSize = 512;
    static constexpr int32_t SheetMargin = 1;

    explicit VoxelModelLoader(const GridMap& map, int32_t sheetSize = DefaultSheetSize);
    // The file system must outlive the loader.
    explicit VoxelModelLoader(const ReadOnlyFileSystem& files, int32_t sheetSize = DefaultSheetSize);
    ~VoxelModelLoader();
    VoxelModelLoader(const VoxelModelLoader&) = delete;
    VoxelModelLoader& operator=(const VoxelModelLoader&) = delete;

    // The file system's and the format's errors pass out and nothing is
    // kept; ObjectDisposedError once disposed.
    std::shared_ptr<const VoxelModel> GetModel(std::string_view model, std::string_view transforms);

    SheetBuilder& Builder() const;
    int32_t SheetSize() const noexcept { return sheetSize_; }
    int32_t WantedSheetSize() const noexcept { return wantedSize_; }
    const std::vector<ModelVertex>& Vertices() const noexcept { return vertices_; }
    std::size_t ModelCount() const noexcept { return models_.Count(); }

    // New sheets of the wanted size, every loaded model packed again.
    void ResetSheet();
    // The sheets and the models are let go; a second call does nothing.
    void Dispose();

private:
    void Pack(VoxelModel& model);

    std::unique_ptr<ReadOnlyFileSystem> ownFiles_;
    const ReadOnlyFileSystem* files_;
    int32_t sheetSize_;
    int32_t wantedSize_;
    std::unique_ptr<SheetBuilder> builder_;
    std::vector<ModelVertex> vertices_;
    OrderedMap<std::string, std::shared_ptr<VoxelModel>> models_;
    bool disposed_ = false;
};

} // namespace Veltor::Tesk
