#pragma once

// The frames of a map's sprite sequences. Definitions first reserve the
// frames they need (file, frame indices, options) and get a token for each
// reservation; one loading pass then reads every file once through the frame
// loaders, packs all requested frames into the cache's sheets ordered by
// height (one builder per sheet kind, a frame several reservations share
// packed once) and files the sprites by token. A reservation that fails
// keeps its error, which only Resolve of its token raises.
//
// Reservations made after a pass start a new collection that needs another
// pass. Sheets live until Dispose.

#include "Veltor.Game/Graphics/Sprites/FrameLoader.h"
#include "Veltor.Game/Graphics/Sprites/SpriteReservation.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class ReadOnlyFileSystem;
class SheetBuilder;
class SpriteFrame;

class SpriteCache {
public:
    using Sprites = std::vector<std::shared_ptr<const SpriteFrame>>;
    // A reserved file that the file system does not have, and where the
    // reservation was written.
    struct MissingFile {
        std::string FileName;
        std::string Location;
    };

    // The file system and the loaders must outlive the cache. Builders of
    // kind 1 (indexed) and 4 (full colour) with square sheets of the sizes.
    SpriteCache(const ReadOnlyFileSystem& files, std::span<FrameLoader* const> loaders, int32_t fullColourSheetSize,
                int32_t indexedSheetSize, int32_t fullColourMargin, int32_t indexedMargin);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // Tokens count 1, 2, 3 ... in reservation order.
    int32_t Reserve(std::string_view fileName, std::optional<std::vector<int32_t>> frames, std::string location,
                    std::shared_ptr<const SpriteFrameAdjust> adjust = nullptr, uint8_t option = 0);

    FrameLoader::Frames LoadFrames(std::string_view fileName) const;

    // Loads and packs every reserved frame; refreshProgress (may be empty)
    // runs before each file and after each packed frame. A file that cannot
    // be opened or that no loader reads raises (a file not found is led by
    // the location of the first reservation of it); a reservation whose indices
    // lie outside its file's frames (negative ones too) fails its token only.
    // With a missing list, a file the file system does not find
    // (FileNotFoundError) fails its tokens only, and each of its
    // reservations is added to the list.
    void LoadReservations(const std::function<void()>& refreshProgress = {},
                          std::vector<MissingFile>* missing = nullptr);

    // The sprites of a token, one slot per frame of its file (null for the
    // frames it did not ask for). InvalidOperationError naming the token when
    // it has no result; an InvalidOperationError naming the token with the
    // recorded failure nested inside when its reservation failed.
    const Sprites& Resolve(int32_t token) const;
    // The tokens whose reservations failed, ascending.
    std::vector<int32_t> FailedTokens() const;

    // The builder of a sheet kind (1 or 4), or null.
    SheetBuilder* Builder(int32_t kind) const;

    void Dispose();

private:
    struct Pending;

    const ReadOnlyFileSystem* files_;
    std::vector<FrameLoader*> loaders_;
    std::map<int32_t, std::unique_ptr<SheetBuilder>> builders_;
    std::map<int32_t, SpriteReservation> reservations_;
    OrderedMap<std::string, std::vector<int32_t>> filesToLoad_;
    std::map<int32_t, Sprites> resolved_;
    std::map<int32_t, std::exception_ptr> failures_;
    int32_t nextToken_ = 1;
};

} // namespace Veltor
