#pragma once

// What the graphics caches read of the loaded content: its files, the frame
// loaders and sequence loader it names, the definition files of sequences,
// interface images and cursors, the palettes cursors name and its progress
// display. The content context offers it through ContentGraphicsSource.

#include <span>
#include <string>
#include <string_view>

namespace Veltor {

class FrameLoader;
class PaletteView;
class ReadOnlyFileSystem;
class SpriteSequenceLoader;

class GraphicsContent {
public:
    virtual ~GraphicsContent() = default;

    virtual const ReadOnlyFileSystem& Files() const = 0;
    virtual std::span<FrameLoader* const> FrameLoaders() const = 0;
    // Null when the content names none.
    virtual SpriteSequenceLoader* SequenceLoader() const = 0;
    virtual std::span<const std::string> SequenceFiles() const = 0;
    virtual std::span<const std::string> InterfaceImageFiles() const = 0;
    virtual std::span<const std::string> CursorFiles() const = 0;
    // The palette of that name that the rules offer, or null.
    virtual const PaletteView* CursorPalette(std::string_view name) const = 0;
    // Shows the load screen's progress, when there is one.
    virtual void RefreshProgress() = 0;

protected:
    GraphicsContent() = default;
    GraphicsContent(const GraphicsContent&) = default;
    GraphicsContent& operator=(const GraphicsContent&) = default;
};

} // namespace Veltor
