/*
 * Gives image caches everything they ask of the graphics content without real assets.
 * TestGraphicsContent holds an in-memory file system, a loader and the file lists, all public so
 * that a test fills them before handing the object over. The loader turns a text file into frames
 * through TestImageFrame::Filled and counts its parses per file name, which shows whether a cache
 * read a file again. TestPalette gives colours from which the index can be read back.
 */
#pragma once

// Image frames made in code, a frame loader over a small text format and the
// graphics content of a test, for the sprite, cursor and interface image
// caches.
//
// The loader reads files whose first line is "frames"; every later line is
// one frame: "<width> <height> <pixel type> [<offset x> <offset y>]". The
// pixels of frame n are all n + 1 (every byte).

#include "Veltor.Game/Graphics/Sprites/FrameLoader.h"
#include "Veltor.Game/Graphics/GraphicsContent.h"
#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"
#include "Veltor.Game/Graphics/Palettes/PaletteView.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include "TestSupport/Content/MemoryFileSystem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Veltor::Testing {

// The constructor does not compare the data's length with the size, so a test may build a
// mismatched frame. Data is a view into the frame and lasts only as long as it does.
class TestImageFrame final : public ImageFrame {
public:
    TestImageFrame(int32_t pixelType, Int2Pair size, Float2Vector offset, std::vector<uint8_t> data)
        : type_(pixelType), size_(size), offset_(offset), data_(std::move(data)) {}
    // Every byte is fill.
    static std::shared_ptr<const ImageFrame> Filled(int32_t pixelType, Int2Pair size, uint8_t fill,
                                                    Float2Vector offset = {}) {
        // Type 0 takes one byte a pixel, type 2 three and any other type four: a 4 x 2 frame of
        // type 2 has 8 x 3 = 24 bytes.
        std::size_t bytes = pixelType == 0 ? 1 : pixelType == 2 ? 3 : 4;
        // A zero or negative side gives no pixels. The test comes before the cast, which would
        // turn a negative side into a huge count.
        std::size_t count = size.X > 0 && size.Y > 0 ? static_cast<std::size_t>(size.X) * size.Y : 0;
        return std::make_shared<TestImageFrame>(pixelType, size, offset, std::vector<uint8_t>(count * bytes, fill));
    }

    int32_t PixelType() const override { return type_; }
    Int2Pair Size() const override { return size_; }
    Float2Vector Offset() const override { return offset_; }
    std::span<const uint8_t> Data() const override { return data_; }

private:
    int32_t type_;
    Int2Pair size_;
    Float2Vector offset_;
    std::vector<uint8_t> data_;
};

class TestFrameLoader final : public FrameLoader {
public:
    bool TryParseFrames(Stream& stream, std::string_view fileName, Frames& frames) override {
        std::vector<uint8_t> bytes;
        uint8_t buffer[256];
        // Reads the stream to its end in blocks of up to 256 bytes, so it is used up even when the
        // header is then refused.
        for (int32_t n; (n = stream.Read(buffer)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
        std::istringstream text(std::string(bytes.begin(), bytes.end()));
        std::string header;
        // An empty file or any other first line is refused before parses or frames change.
        if (!std::getline(text, header) || header != "frames") return false;
        // Counted before the frame lines are read, so a file that throws further down counts as
        // parsed too.
        parses[std::string(fileName)] += 1;
        std::string line;
        // One byte wide, so it wraps: the frame with index 254 is filled with 255 and the next one
        // with 0. Blank lines use up no value.
        uint8_t fill = 1;
        while (std::getline(text, line)) {
            if (line.empty()) continue;
            std::istringstream values(line);
            int32_t w = 0, h = 0, type = 1;
            float x = 0, y = 0;
            // Width, height and type are all required; the preset type does not stand in for a
            // missing one.
            if (!(values >> w >> h >> type)) throw InvalidDataError("bad test frame line: " + line);
            // The result goes unchecked because the offset is optional: whatever is missing stays
            // 0.
            values >> x >> y;
            // Sides from 0 to 256 pass, both ends included. Frames from earlier lines are already
            // in the list when this throws.
            if (w < 0 || h < 0 || w > 256 || h > 256) throw InvalidDataError("test frame too large: " + line);
            frames.push_back(TestImageFrame::Filled(type, {w, h}, fill++, {x, y}));
        }
        return true;
    }

    std::map<std::string, int32_t> parses;
};

// Index i has the colour 0xFF000000 | i.
class TestPalette final : public PaletteView {
public:
    // Index 5 gives 0xFF000005. The index must be between 0 and 0xFFFFFF to leave the top byte
    // alone.
    uint32_t ColourAt(int32_t index) const override { return 0xFF000000u | static_cast<uint32_t>(index); }
    void CopyTo(std::span<uint8_t> destination, int32_t offset) const override {
        for (int32_t i = 0; i < ColourCount; ++i) {
            uint32_t c = ColourAt(i);
            // Writes the lowest byte first on any machine: index 5 becomes 05 00 00 FF, starting
            // at offset + 20. The destination needs offset + 4 x ColourCount bytes.
            for (int32_t b = 0; b < 4; ++b)
                destination[static_cast<std::size_t>(offset + i * 4 + b)] = static_cast<uint8_t>(c >> (8 * b));
        }
    }
};

class TestGraphicsContent final : public GraphicsContent {
public:
    // The list points at this object's own loader, so a copy of the object would still refer to
    // the original's.
    TestGraphicsContent() { loaderList.push_back(&loader); }

    const ReadOnlyFileSystem& Files() const override { return files; }
    std::span<FrameLoader* const> FrameLoaders() const override { return loaderList; }
    SpriteSequenceLoader* SequenceLoader() const override { return sequenceLoader; }
    std::span<const std::string> SequenceFiles() const override { return sequenceFiles; }
    std::span<const std::string> InterfaceImageFiles() const override { return imageFiles; }
    std::span<const std::string> CursorFiles() const override { return cursorFiles; }
    const PaletteView* CursorPalette(std::string_view name) const override {
        auto found = palettes.find(std::string(name));
        // An unknown name gives null. The map does not own its palettes, so they must outlive the
        // content.
        return found != palettes.end() ? found->second : nullptr;
    }
    void RefreshProgress() override { progress += 1; }

    MemoryFileSystem files;
    TestFrameLoader loader;
    std::vector<FrameLoader*> loaderList;
    SpriteSequenceLoader* sequenceLoader = nullptr;
    std::vector<std::string> sequenceFiles;
    std::vector<std::string> imageFiles;
    std::vector<std::string> cursorFiles;
    std::map<std::string, const PaletteView*> palettes;
    int32_t progress = 0;
};

} // namespace Veltor::Testing
