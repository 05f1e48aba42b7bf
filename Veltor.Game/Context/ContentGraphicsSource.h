#pragma once

// The loaded content as the graphics caches read it: its file system, the
// frame loaders among the loaders of its TypeList25, the sequence loader it
// names as its second definition loader, and its definition files of
// sequences (FileList05), cursors (FileList07) and interface images
// (FileList08). Cursor palettes are the ones given to SetCursorPalette.
// The context must outlive the source.

#include "Veltor.Game/Graphics/GraphicsContent.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {

class ContentContext;
class GraphicsSettings;
class Object;

class ContentGraphicsSource final : public GraphicsContent {
public:
    // InvalidOperationError for a disposed context.
    explicit ContentGraphicsSource(ContentContext& context);

    const ReadOnlyFileSystem& Files() const override;
    std::span<FrameLoader* const> FrameLoaders() const override { return frameLoaders_; }
    SpriteSequenceLoader* SequenceLoader() const override { return sequenceLoader_; }
    std::span<const std::string> SequenceFiles() const override;
    std::span<const std::string> InterfaceImageFiles() const override;
    std::span<const std::string> CursorFiles() const override;
    const PaletteView* CursorPalette(std::string_view name) const override;
    void RefreshProgress() override;

    // The palette must outlive the source.
    void SetCursorPalette(std::string name, const PaletteView* palette);

    // The content set-up's graphics steps over a context: the static
    // graphics cache rebuilt from its interface images, and its graphics
    // object (GraphicsCaches with its cursors).
    static void RebuildStaticCache(ContentContext& context);
    static std::shared_ptr<Object> LoadContentGraphics(ContentContext& context, const GraphicsSettings& settings);

private:
    ContentContext* context_;
    std::vector<FrameLoader*> frameLoaders_;
    SpriteSequenceLoader* sequenceLoader_ = nullptr;
    std::map<std::string, const PaletteView*, std::less<>> palettes_;
};

} // namespace Veltor
