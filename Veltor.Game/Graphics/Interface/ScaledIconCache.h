#pragma once

// Icons drawn at the resolution that suits the window scale. An icon
// definition names up to three images (for scale 1, 2 and 3); the cache
// picks the one for the current scale, allocates a square sprite of 24 x
// scale pixels on its own 512 x 512 sheets and fills it from the image
// later, through the work scheduler. A missing high-resolution image falls
// back to the scale-1 image at scale 1.

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {

class ReadOnlyFileSystem;
class SheetBuilder;
class TextNode;

struct ScaledIconDefinition {
    static constexpr std::string_view NameKey = "Name";
    static constexpr std::string_view Scale1Key = "Image";
    static constexpr std::string_view Scale2Key = "Image2x";
    static constexpr std::string_view Scale3Key = "Image3x";

    std::string Name;
    std::optional<std::string> Scale1Image;
    std::optional<std::string> Scale2Image;
    std::optional<std::string> Scale3Image;
};

class ScaledIconCache {
public:
    static constexpr int32_t BaseSize = 24;
    static constexpr int32_t SheetEdge = 512;
    static constexpr std::string_view ListKey = "Icons";

    using WorkScheduler = std::function<void(std::function<void()>)>;
    using ScaleSource = std::function<float()>;

    // Images are read through the file system; the scheduler runs the pixel
    // copies (at once when empty); the scale is the renderer's window scale
    // by default.
    ScaledIconCache(const ReadOnlyFileSystem& files, WorkScheduler scheduler = nullptr, ScaleSource scale = nullptr);
    ~ScaledIconCache();
    ScaledIconCache(const ScaledIconCache&) = delete;
    ScaledIconCache& operator=(const ScaledIconCache&) = delete;

    // The definition of the node's four keys; none without the name key.
    std::shared_ptr<const ScaledIconDefinition> Load(const TextNode& node);
    // The sprite of the definition at the current scale, made once.
    const SpriteFrame& Get(const std::shared_ptr<const ScaledIconDefinition>& definition);
    // 3 above scale 2, 2 above scale 1, else 1.
    static int32_t ScaleIndexOf(float scale) noexcept;
    SpriteFrame CreateForScale(const ScaledIconDefinition& definition, int32_t scaleIndex);
    SpriteFrame CreateSprite(const std::string& imageName, int32_t scaleIndex);

    // The definitions of the children of the node's "Icons" entry, loaded
    // one per queued step (in child order) into the returned list.
    static std::shared_ptr<std::vector<std::shared_ptr<const ScaledIconDefinition>>>
    LoadList(const TextNode& node, const std::shared_ptr<ScaledIconCache>& cache,
             const std::function<void(std::function<void()>)>& queue);

private:
    const ReadOnlyFileSystem* files_;
    WorkScheduler scheduler_;
    ScaleSource scale_;
    std::unique_ptr<SheetBuilder> sheets_;
    std::map<std::pair<const ScaledIconDefinition*, int32_t>,
             std::pair<std::shared_ptr<const ScaledIconDefinition>, SpriteFrame>>
        sprites_;
};

// Every bit of flags is set in value.
constexpr bool HasAllFlags(uint32_t value, uint32_t flags) noexcept { return (value & flags) == flags; }

} // namespace Veltor
