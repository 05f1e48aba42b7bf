/*
 * Reads model and transform files, keeps each loaded pair under a joint key, and turns the voxel
 * slices into sprites and quads. All models share one vertex list, and each section records its
 * own range in it. Sections too large for the present sheets are skipped and raise the wanted
 * size, which takes effect only in ResetSheet. The caller must therefore compare the two sizes
 * after loading and reset before drawing, or those sections stay without vertices.
 */
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModelLoader.h"

#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Map/MapFileView.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Tesk {

namespace VoxelModelLoaderDetail {

// Doubles the edge until it holds the needed pixels: 602 from 512 gives 1024, while 512 from 512
// stays. The start must be above 0, as doubling 0 never grows.
int32_t EdgeFor(int32_t needed, int32_t from) {
    int32_t edge = from;
    while (edge < needed) edge *= 2;
    return edge;
}

// The two names of a pair, kept apart by a character no file name holds.
std::string PairKey(std::string_view model, std::string_view transforms) {
    std::string key(model);
    // Without it the pairs ("ab", "c") and ("a", "bc") would share the key "abc".
    key += '\x1F';
    key += transforms;
    return key;
}

} // namespace VoxelModelLoaderDetail

// The file view is owned here, and files_ points into it; this works because ownFiles_ is
// declared, and so initialised, before files_.
VoxelModelLoader::VoxelModelLoader(const GridMap& map, int32_t sheetSize)
    : ownFiles_(std::make_unique<MapFileView>(map)), files_(ownFiles_.get()), sheetSize_(sheetSize),
      wantedSize_(sheetSize), builder_(SheetBuilder::CreateWithSize(Sheet::IndexedKind, sheetSize, SheetMargin)) {}

VoxelModelLoader::VoxelModelLoader(const ReadOnlyFileSystem& files, int32_t sheetSize)
    : files_(&files), sheetSize_(sheetSize), wantedSize_(sheetSize),
      builder_(SheetBuilder::CreateWithSize(Sheet::IndexedKind, sheetSize, SheetMargin)) {}

VoxelModelLoader::~VoxelModelLoader() { Dispose(); }

std::shared_ptr<const VoxelModel> VoxelModelLoader::GetModel(std::string_view model, std::string_view transforms) {
    if (disposed_) throw ObjectDisposedError("VoxelModelLoader");
    const std::string key = VoxelModelLoaderDetail::PairKey(model, transforms);
    if (const auto* found = models_.Find(key)) return *found;
    VoxelModelFile modelFile;
    {
        std::unique_ptr<Stream> stream = files_->Open(fmt::format("{}.vxm", model));
        modelFile = VoxelModelFile::Read(*stream);
    }
    VoxelTransformsFile transformsFile;
    {
        std::unique_ptr<Stream> stream = files_->Open(fmt::format("{}.vxt", transforms));
        transformsFile = VoxelTransformsFile::Read(*stream);
    }
    // Throws when the section counts of the two files differ, before anything has been packed.
    auto loaded = std::make_shared<VoxelModel>(std::string(model), std::move(modelFile), std::move(transformsFile));
    // Packed before it is added, so a model whose packing throws is not found by a later call.
    Pack(*loaded);
    models_.Add(key, loaded);
    return loaded;
}

SheetBuilder& VoxelModelLoader::Builder() const {
    if (disposed_) throw ObjectDisposedError("VoxelModelLoader");
    return *builder_;
}

void VoxelModelLoader::Pack(VoxelModel& model) {
    for (std::size_t s = 0; s < model.model_.Sections.size(); ++s) {
        const VoxelSection& section = model.model_.Sections[s];
        ModelRenderData& data = model.renderData_[s];
        // Clears what an earlier packing left, so a section skipped below does not keep a range
        // into the old vertices or hold on to the old sheet.
        data = {};
        // The margin counts on both sides of the longer edge: a slice of 600 by 40 needs 600 + 2 =
        // 602.
        const int32_t needed = std::max(section.Size[0], section.Size[1]) + 2 * SheetMargin;
        if (needed > sheetSize_) {
            // Drawn once the sheet is rebuilt at a size that holds it.
            wantedSize_ = std::max(wantedSize_, VoxelModelLoaderDetail::EdgeFor(needed, sheetSize_));
            continue;
        }
        const Int2Pair size{section.Size[0], section.Size[1]};
        const auto sliceLength = static_cast<std::size_t>(size.X * size.Y);
        data.VertexStart = static_cast<int32_t>(vertices_.size());
        for (int32_t z = 0; z < section.Size[2]; ++z) {
            // Slices lie one after another in the voxel arrays: with slices of 10 by 8, slice 2
            // begins at 160.
            const std::size_t begin = static_cast<std::size_t>(z) * sliceLength;
            const std::span<const uint8_t> colours(section.Colours.data() + begin, sliceLength);
            const std::span<const uint8_t> normals(section.Normals.data() + begin, sliceLength);
            const SpriteFrame colourSprite = builder_->AddPixels(colours, 0, size, false);
            const SpriteFrame normalSprite = builder_->AddPixels(normals, 0, size, false);
            data.RenderSheet = colourSprite.GetSheet();
            const IntRect c = colourSprite.Bounds();
            const IntRect n = normalSprite.Bounds();
            // Two triangles over the slice: (0,0) (1,0) (1,1), (0,0) (1,1) (0,1).
            static constexpr int32_t Corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
            for (const auto& corner : Corners) {
                ModelVertex v;
                v.X = static_cast<float>(corner[0] * size.X);
                v.Y = static_cast<float>(corner[1] * size.Y);
                v.Z = static_cast<float>(z);
                // Texture places are sheet pixels, not fractions: a sprite at 33 with width 10
                // gives 33 for the left corners and 43 for the right.
                v.U = static_cast<float>(c.X + corner[0] * c.Width);
                v.V = static_cast<float>(c.Y + corner[1] * c.Height);
                v.NormalU = static_cast<float>(n.X + corner[0] * n.Width);
                v.NormalV = static_cast<float>(n.Y + corner[1] * n.Height);
                v.ColourChannel = colourSprite.Channel();
                v.NormalChannel = normalSprite.Channel();
                vertices_.push_back(v);
            }
        }
        // Six vertices per slice: a section of 4 slices packed after 60 vertices gets start 60 and
        // count 24.
        data.VertexCount = static_cast<int32_t>(vertices_.size()) - data.VertexStart;
    }
}

void VoxelModelLoader::ResetSheet() {
    if (disposed_) throw ObjectDisposedError("VoxelModelLoader");
    builder_->Dispose();
    // Must precede the packing below, which measures each section against sheetSize_. As the
    // wanted size covers every loaded section, none is skipped this time.
    sheetSize_ = wantedSize_;
    builder_ = SheetBuilder::CreateWithSize(Sheet::IndexedKind, sheetSize_, SheetMargin);
    // Ranges start at the list's length, so the old vertices must go before the models are packed
    // again.
    vertices_.clear();
    for (const auto& entry : models_) Pack(*entry.second);
}

void VoxelModelLoader::Dispose() {
    if (disposed_) return;
    // The builder pointer stays set after this, so the flag is what makes GetModel, Builder and
    // ResetSheet refuse further use.
    disposed_ = true;
    builder_->Dispose();
    models_ = {};
    vertices_.clear();
}

} // namespace Veltor::Tesk
