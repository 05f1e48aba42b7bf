/*
 * Turns the templates of a tile set into sprites once, in the constructor, and afterwards only
 * looks them up. Each template's images are loaded through the frame source, checked against the
 * frame numbers to draw, packed onto sheets by the builders from BuilderFor and stored in
 * templates_ under the template's id. Sprite lookups go through SharedEntryForTile, which falls
 * back to missingEntry_, so that one object is also the mark by which HasEntry knows an absent
 * tile. Lookups are not const because they may draw from random_.
 */
#include "Veltor.Mods.Common/Terrain/TileEntryTable.h"

#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrameWithSecondary.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Terrain/SpriteTileInfo.h"
#include "Veltor.Mods.Common/Terrain/SpriteTileTemplate.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

// The tile set hands out its templates as TileTemplate, but images, frames and depth images belong
// to SpriteTileTemplate, so a template of another type stops the construction here.
const SpriteTileTemplate& AsSpriteTemplate(const TileTemplate& tileTemplate) {
    const auto* sprites = TypeCast<SpriteTileTemplate>(&tileTemplate);
    if (sprites == nullptr)
        throw InvalidCastError(fmt::format("Template {} of the tile set is a {}, not a SpriteTileTemplate.",
                                           tileTemplate.TemplateId, tileTemplate.Type().Name()));
    return *sprites;
}

// The frames of one image, or none when the callback took the failure.
std::optional<TileEntryTable::Frames> LoadImage(const TileEntryTable::FrameSource& source,
                                                const TileEntryTable::MissingImageCallback& onMissing,
                                                uint16_t templateId, const std::string& image) {
    // Without a callback the source's exception passes through untouched and ends the
    // construction.
    if (!onMissing) return source(image);
    try {
        return source(image);
    } catch (const std::exception&) {
        // Only failures to load are taken here. Errors found later, such as a frame number out of
        // range, still pass out when a callback is set, and so does anything the callback itself
        // throws.
        onMissing(templateId, image);
        return std::nullopt;
    }
}

} // namespace

TileEntryTable::TileEntryTable(const TerrainTileSet& tileSet, FrameSource frames, MissingImageCallback onMissingImage)
    : sheetSize_(tileSet.TileSheetSize()) {
    // Checked before the first builder is made, since BuilderFor hands the size on without looking
    // at it again.
    if (sheetSize_ < MinimumSheetSize || sheetSize_ > MaximumSheetSize)
        throw ContentError(fmt::format("The tile set {} asks for sheets of {} pixels; {} to {} are possible.",
                                       tileSet.Id(), sheetSize_, MinimumSheetSize, MaximumSheetSize));
    if (!frames) throw ArgumentNullError("frames");
    const bool useDepth = tileSet.UseDepthFrames();

    for (const auto& [templateId, tileTemplate] : tileSet.Templates()) {
        // A copy: not every compiler lets a lambda capture a structured binding.
        const uint16_t id = templateId;
        const SpriteTileTemplate& sprites = AsSpriteTemplate(*tileTemplate);
        const int32_t tileCount = sprites.TileCount();
        std::vector<std::vector<std::shared_ptr<const SpriteFrame>>> variants;
        // Depth images are used only when there is exactly one for each image. With any other
        // number the depth frames are taken from the second half of the image itself.
        const bool separateDepth =
            useDepth && sprites.DepthImages.has_value() && sprites.DepthImages->size() == sprites.Images.size();

        for (std::size_t i = 0; i < sprites.Images.size(); ++i) {
            const std::string& image = sprites.Images[i];
            std::optional<Frames> all = LoadImage(frames, onMissingImage, id, image);
            // A skipped image leaves no gap in the variant numbers: if the second of three images
            // fails to load, the third becomes variant 1 and the template has two variants.
            if (!all) continue;
            std::optional<Frames> depth;
            if (separateDepth) {
                depth = LoadImage(frames, onMissingImage, id, (*sprites.DepthImages)[i]);
                // A sprite with depth needs both parts, so a depth image that fails to load drops
                // the whole variant although its colour image was read.
                if (!depth) continue;
            }
            // The number of colour frames. An image that carries its own depth frames holds colour
            // first and depth second: of 8 frames, 0 to 3 are colour and 4 to 7 depth, so
            // frameCount is 4.
            const auto frameCount = static_cast<int32_t>(useDepth && !separateDepth ? all->size() / 2 : all->size());

            std::vector<int32_t> indices;
            if (sprites.Frames.has_value()) {
                indices = *sprites.Frames;
            } else {
                // Without a frame list, tile n is drawn with frame n. Tiles the file leaves out
                // count too, so a 2 x 2 template needs four colour frames even when it lists only
                // three tiles.
                indices.resize(static_cast<std::size_t>(tileCount));
                for (int32_t j = 0; j < tileCount; ++j) indices[static_cast<std::size_t>(j)] = j;
            }
            // An empty list has no smallest or largest element to dereference. Such a template
            // ends up with a stride of 0, and its tiles get the missing entry.
            if (!indices.empty()) {
                auto [low, high] = std::minmax_element(indices.begin(), indices.end());
                // This check makes the unchecked indexing of the colour frames below valid. Six
                // tiles on an image of four colour frames stop here, because the largest index 5
                // is not below 4.
                if (*low < 0 || *high >= frameCount)
                    throw ContentError(fmt::format("Template {} draws frames {}..{} of {}, whose last frame is {}.", id,
                                                   *low, *high, image, frameCount - 1));
            }

            std::vector<std::shared_ptr<const SpriteFrame>> variant;
            variant.reserve(indices.size());
            for (int32_t j : indices) {
                const ImageFrame& f = *(*all)[static_cast<std::size_t>(j)];
                // These defaults stay for a frame whose number has no tile record, either because
                // the file leaves the tile out or because the number lies beyond the tiles.
                float ramp = 1.0f, z = 0.0f;
                if (j >= 0 && j < tileCount && sprites.Tiles()[static_cast<std::size_t>(j)] != nullptr) {
                    const TileInfo& info = *sprites.Tiles()[static_cast<std::size_t>(j)];
                    const auto* spriteInfo = TypeCast<SpriteTileInfo>(&info);
                    if (spriteInfo == nullptr)
                        throw InvalidCastError(fmt::format("Tile {} of template {} is no SpriteTileInfo.", j, id));
                    ramp = spriteInfo->DepthRamp;
                    z = -spriteInfo->DepthOffset;
                }
                // Packs one frame onto a sheet of the kind its pixel type calls for. The sheet
                // code's argument and index errors are turned into ContentError here, so that the
                // message names the frame, image and template at fault.
                auto place = [&](const ImageFrame& frame, Float3Vector offset, float depthRamp) {
                    try {
                        SheetBuilder& builder = BuilderFor(SheetBuilder::KindForFrameType(frame.PixelType()));
                        return builder.AddPixels(frame.Data(), frame.PixelType(), frame.Size(), offset, false,
                                                 depthRamp);
                    } catch (const ArgumentError& e) {
                        throw ContentError(fmt::format("Frame {} of {} (template {}) does not fit a tile sheet: {}", j,
                                                       image, id, e.what()));
                    } catch (const IndexOutOfRangeError& e) {
                        throw ContentError(
                            fmt::format("Frame {} of {} (template {}) is short of pixels: {}", j, image, id, e.what()));
                    }
                };
                Float2Vector o = f.Offset();
                SpriteFrame sprite = place(f, Float3Vector(o.X, o.Y, z), ramp);
                if (!useDepth) {
                    variant.push_back(std::make_shared<SpriteFrame>(std::move(sprite)));
                    continue;
                }
                // The range check above covered only the colour image; a separate depth image may
                // hold fewer frames.
                if (depth && static_cast<std::size_t>(j) >= depth->size())
                    throw ContentError(fmt::format("Template {} draws depth frame {} of {}, which has {}.", id, j,
                                                   (*sprites.DepthImages)[i], depth->size()));
                // With 4 colour frames in a combined image, the depth of frame 1 is frame 1 + 4 =
                // 5.
                const ImageFrame& d =
                    depth ? *(*depth)[static_cast<std::size_t>(j)] : *(*all)[static_cast<std::size_t>(j + frameCount)];
                // Only the sheet, bounds and channel of the depth sprite are used, so its offset
                // and ramp can be zero; position and ramp come from the colour sprite.
                SpriteFrame depthSprite = place(d, Float3Vector::Zero, 0.0f);
                variant.push_back(std::make_shared<SpriteFrameWithSecondary>(
                    sprite, depthSprite.GetSheet(), depthSprite.Bounds().Location(), depthSprite.Bounds().Size(),
                    depthSprite.Channel()));
            }
            variants.push_back(std::move(variant));
        }

        if (variants.empty()) {
            // The template stays out of templates_, so its tiles get the missing entry and
            // VariantCount gives 0.
            if (onMissingImage) continue;
            throw ContentError(fmt::format("Template {} of the tile set {} names no image.", id, tileSet.Id()));
        }
        TemplateEntries entries;
        // All variants were cut from the same list of indices, so the length of the first holds
        // for each of them.
        entries.Stride = static_cast<int32_t>(variants.front().size());
        entries.VariantCount = static_cast<int32_t>(variants.size());
        for (auto& variant : variants)
            for (auto& sprite : variant) {
                if (tileSet.DropTileOffsets()) {
                    // Only X and Y are dropped. Z holds the tile's depth offset and has to
                    // survive.
                    SpriteFrame dropped(sprite->GetSheet(), sprite->Bounds().Location(), sprite->Bounds().Size(),
                                        Float3Vector(0, 0, sprite->Offset().Z), sprite->Channel(), sprite->BlendMode(),
                                        sprite->DepthRamp(), 1.0f);
                    // A depth image stays with its sprite.
                    if (const SpriteFrameWithSecondary* depth = sprite->Secondary())
                        sprite = std::make_shared<SpriteFrameWithSecondary>(
                            dropped, depth->SecondarySheet(), depth->SecondaryBounds().Location(),
                            depth->SecondaryBounds().Size(), depth->SecondaryChannel());
                    else
                        sprite = std::make_shared<SpriteFrame>(std::move(dropped));
                }
                entries.Sprites.push_back(std::move(sprite));
            }
        templates_.Add(id, std::move(entries));
    }

    // The missing entry goes on the kind of the first sheets made.
    const bool fullColour = !builders_.Empty() && builders_.begin()->first == Sheet::FullColourKind;
    // One transparent pixel takes four bytes on a full-colour sheet and one on an indexed sheet,
    // which is why the span below is cut to fit.
    const uint8_t zeros[4] = {0, 0, 0, 0};
    const int32_t frameType = fullColour ? 1 : 0;
    // BuilderFor makes an indexed builder when no template produced a sheet, so missingEntry_ is
    // set even for a tile set without sprites.
    missingEntry_ = std::make_shared<SpriteFrame>(
        BuilderFor(fullColour ? Sheet::FullColourKind : Sheet::IndexedKind)
            .AddPixels(std::span<const uint8_t>(zeros, fullColour ? 4 : 1), frameType, Int2Pair(1, 1), false));

    // Has to follow the missing entry, which still writes pixels through one of these builders.
    for (const auto& [kind, builder] : builders_) builder->Current()->ReleaseBuffer();
}

// Defined here because the header only declares SheetBuilder, and destroying the builders needs
// the complete type.
TileEntryTable::~TileEntryTable() = default;

// One builder for each sheet kind, made on first use and kept in builders_, so frames of the same
// kind share sheets.
SheetBuilder& TileEntryTable::BuilderFor(int32_t sheetKind) {
    if (std::unique_ptr<SheetBuilder>* builder = builders_.Find(sheetKind)) return **builder;
    return *builders_.Add(sheetKind, SheetBuilder::CreateWithSize(sheetKind, sheetSize_, 1));
}

// The reference outlives the temporary pointer because the table itself holds each sprite, so it
// is good for as long as the table exists.
const SpriteFrame& TileEntryTable::EntryForTile(TerrainTileRef tile, std::optional<int32_t> variant) {
    return *SharedEntryForTile(tile, variant);
}

std::shared_ptr<const SpriteFrame> TileEntryTable::SharedEntryForTile(TerrainTileRef tile,
                                                                      std::optional<int32_t> variant) {
    const TemplateEntries* entries = templates_.Find(tile.TemplateId);
    if (entries == nullptr || tile.TileIndex >= entries->Stride) return missingEntry_;
    int32_t v = 0;
    // With a single variant the requested number is ignored and variant 0 is drawn. Otherwise a
    // given number is used as it is and checked through the index below.
    if (entries->VariantCount >= 2) v = variant.has_value() ? *variant : random_.Next(entries->VariantCount);
    // With a stride of 4, tile 2 of variant 1 is sprite 2 + 1 x 4 = 6. The 64-bit arithmetic keeps
    // a huge variant number from wrapping into the valid range, and a negative one gives a
    // negative index.
    const int64_t index = int64_t{tile.TileIndex} + int64_t{v} * entries->Stride;
    if (index < 0 || index >= static_cast<int64_t>(entries->Sprites.size()))
        throw IndexOutOfRangeError(fmt::format("Template {} has no variant {}.", tile.TemplateId, v));
    return entries->Sprites[static_cast<std::size_t>(index)];
}

bool TileEntryTable::HasEntry(TerrainTileRef tile, std::optional<int32_t> variant) {
    // Compares addresses, not contents, so a real sprite that happens to be transparent still
    // counts as an entry. A bad variant number throws here as well.
    return &EntryForTile(tile, variant) != missingEntry_.get();
}

int32_t TileEntryTable::VariantCount(uint16_t templateId) const {
    const TemplateEntries* entries = templates_.Find(templateId);
    return entries == nullptr ? 0 : entries->VariantCount;
}

// The sprites and missingEntry_ stay in the table, so lookups still return them after this
// although their sheets are gone.
void TileEntryTable::Dispose() {
    for (const auto& [kind, builder] : builders_) builder->Dispose();
}

} // namespace Veltor::Common
