// Arbitrary bytes as the first game's sprite and tile frames. The first
// byte chooses the reader (sprite file A, sprite file C, a trimmed frame of
// raw pixels, or one isometric tile), the next bytes a tile size, column and
// row; the rest is the file. Only the readers' documented errors may leave,
// and every frame's pixels must fit its size.

#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Tesk/Formats/Frames/IsoTileFile.h"
#include "Veltor.Mods.Tesk/Formats/Frames/IsoTileFileLoader.h"
#include "Veltor.Mods.Tesk/Formats/Frames/LegacySpriteFile.h"
#include "Veltor.Mods.Tesk/Formats/Frames/SpriteFileCFrame.h"
#include "Veltor.Mods.Tesk/Formats/Frames/SpriteFileCReader.h"
#include "Veltor.Mods.Tesk/Formats/Frames/TrimmedSpriteFrame.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace Veltor;
using FrameErrors = Fuzzing::ErrorKinds<EndOfStreamError, InvalidDataError, ArgumentError, IndexOutOfRangeError>;

void CheckFrame(const ImageFrame& frame) {
    const Int2Pair size = frame.Size();
    Fuzzing::Check(size.X >= 0 && size.Y >= 0);
    Fuzzing::Check(frame.Data().size() == static_cast<std::size_t>(size.X) * static_cast<std::size_t>(size.Y) ||
                   frame.Data().empty());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzzing::AllowInputsUpTo(argc, argv, Fuzzing::LargeInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    Fuzzing::ByteReader header{data, size < 5 ? size : 5};
    const uint8_t selector = header.Byte();
    const int32_t width = header.Byte();
    const Int2Pair tileSize(width, header.Byte());
    const int32_t column = header.Byte(), row = header.Byte();
    const std::vector<uint8_t> bytes(data + header.At, data + size);
    MemoryStream stream(bytes, false);
    Fuzzing::Attempt<FrameErrors>([&] {
        switch (selector % 5) {
        case 0:
            if (Tesk::LegacySpriteFile::IsSpriteFile(stream))
                for (const auto& frame : Tesk::LegacySpriteFile::Read(stream).Frames) CheckFrame(frame);
            break;
        case 1:
            for (const auto& frame : Tesk::SpriteFileCReader::Read(stream)) CheckFrame(*frame);
            break;
        case 2: {
            Tesk::SpriteFileCFrame source;
            source.Owner =
                std::make_shared<Tesk::SpriteFileCHeader>(Tesk::SpriteFileCHeader{1, tileSize.X, tileSize.Y});
            // Pixels beyond the frame's size would be kept as they are when nothing is cropped.
            std::vector<uint8_t> pixels = bytes;
            if (pixels.size() > static_cast<std::size_t>(tileSize.X * tileSize.Y))
                pixels.resize(static_cast<std::size_t>(tileSize.X * tileSize.Y));
            source.SetData(std::move(pixels));
            CheckFrame(Tesk::TrimmedSpriteFrame::Create(source));
            break;
        }
        case 3:
            if (!bytes.empty()) stream.SetPosition(1);
            CheckFrame(Tesk::IsoTileFile::DecodeTile(stream, tileSize, column, row));
            break;
        default: {
            Tesk::IsoTileFileLoader loader;
            FrameLoader::Frames frames;
            if (loader.TryParseFrames(stream, "fuzz", frames))
                for (const auto& frame : frames) CheckFrame(*frame);
            break;
        }
        }
    });
    return 0;
}
