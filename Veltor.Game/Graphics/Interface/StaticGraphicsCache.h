#pragma once

// The process's user-interface images: the image collections and panels of
// the content's interface image definitions, cut into sprites on first use
// and cached. The density file of a collection is chosen by the window
// scale: above 2 its triple-density file, above 1 its double-density file,
// each when it has one. Rebuild at every content set-up, SetScale whenever
// the window scale changes (dropping the sprites, keeping the decoded
// sheets), ReleaseAll at shutdown. Game thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

namespace Veltor {

class GraphicsContent;
class ImageCollection;
class Sheet;
class SpriteFrame;
class TextNode;

class StaticGraphicsCache {
public:
    using PanelSprites = std::vector<std::shared_ptr<const SpriteFrame>>;
    using Collections = OrderedMap<std::string, std::shared_ptr<const ImageCollection>>;

    static constexpr std::string_view LogChannel = "graphics";
    // The nine pieces of a panel, in the order TryGetPanelImages gives them.
    static constexpr std::string_view PieceNames[9] = {
        "corner-tl", "border-t",  "corner-tr", "border-l",  "background",
        "border-r",  "corner-bl", "border-b",  "corner-br",
    };

    StaticGraphicsCache() = delete;

    // ReleaseAll, then reads every interface image definition file of the
    // content (one string pool for all) and loads each merged top-level
    // entry whose key does not start with '^' as a collection. The scale
    // becomes the current renderer's window scale, when there is one. The
    // content's file system must stay alive until the next Rebuild.
    static void Rebuild(GraphicsContent& content);
    // Refreshes the content's progress display, then files the node as the
    // collection of that name. ContentError for a name loaded twice.
    static void LoadCollection(std::string_view name, const TextNode& node);
    static const Collections& AllCollections();
    // Disposes every loaded sheet and forgets the collections and sprites.
    static void ReleaseAll();

    static float Scale();
    // Drops the cut sprites (not the sheets) when the scale changes.
    static void SetScale(float scale);

    // The sheet of the collection's file for the current scale and that
    // file's density (1, 2 or 3). The file's errors (missing, not an image)
    // propagate.
    static std::pair<std::shared_ptr<Sheet>, int32_t> SheetFor(const ImageCollection& collection);

    // Null for an empty or unknown collection, or a region it lacks.
    static std::shared_ptr<const SpriteFrame> TryGetImage(std::string_view collection, std::string_view image);
    // InvalidOperationError naming both where TryGetImage gives null.
    static std::shared_ptr<const SpriteFrame> GetImage(std::string_view collection, std::string_view image);
    // Nine pieces (null where the collection's sides leave one out), an
    // empty array for a collection with neither panel nor regions, or null
    // for an empty or unknown name or a panel region without eight numbers
    // (logged).
    static std::shared_ptr<const PanelSprites> TryGetPanelImages(std::string_view collection);
    // InvalidOperationError naming the collection where that gives null.
    static std::shared_ptr<const PanelSprites> GetPanelImages(std::string_view collection);
    // (left + right width, top + bottom height) of a panel; (0, 0) for an
    // empty name, or (logged) an unknown collection or one without a panel
    // region of eight numbers.
    static Int2Pair MinimumPanelSize(std::string_view collection);
    // Every bit of side is in sides.
    static bool Covers(int32_t sides, int32_t side) noexcept { return (sides & side) == side; }
};

} // namespace Veltor
