// Bytes as the side file of a PNG image's metadata, embedded into a 64 x 32
// image that carries two keys. The embedding either succeeds, and the image
// then holds every key of the side file with its last value and keeps the
// keys the side file omits; or it raises one of the documented kinds (the
// data-tree parser's, a frame value that does not convert, a frame grid
// that does not fit, text beyond ASCII, a metadata key PNG cannot hold)
// and the image file keeps its bytes.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/RawImageFormat.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Tooling/Commands/Files/PngMetadataEmbedCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Files/PngMetadataExtractCommand.h"

#include "FuzzSupport.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Mods.Common/Tooling/UtilityTestContent.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;
using Fuzzing::Check;
namespace fs = std::filesystem;

using EmbedErrors = Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<InvalidDataError, ArgumentError>>;

const Veltor::Testing::TempDirectory& Folder() {
    static const Veltor::Testing::TempDirectory folder = [] {
        Fuzzing::PreferMemoryTempFolder();
        return Veltor::Testing::TempDirectory();
    }();
    return folder;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Noise pixels (so that they stay within the reader's compression limit)
// and two keys.
const std::string& ImageBytes() {
    static const std::string bytes = [] {
        std::vector<uint8_t> pixels(64 * 32 * 4);
        uint32_t seed = 7;
        for (uint8_t& pixel : pixels) pixel = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
        RawImage::TextMetadata metadata;
        metadata.Add("Kept", "old");
        metadata.Add("FrameSize", "16,16");
        const std::vector<uint8_t> png =
            RawImage(std::move(pixels), RawImageFormat::Rgba32, 64, 32, {}, std::move(metadata)).EncodePng();
        return std::string(png.begin(), png.end());
    }();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    const fs::path image = Folder().Path() / "sheet.png";
    const std::string_view side(reinterpret_cast<const char*>(data), size);
    std::ofstream(image, std::ios::binary | std::ios::trunc) << ImageBytes();
    std::ofstream(PngMetadataExtractCommand::SideFilePath(image), std::ios::binary | std::ios::trunc) << side;

    static TypeRegistry registry;
    static Veltor::Testing::UtilityTestContent content(registry);
    UtilityContext context(content);
    PngMetadataEmbedCommand embed;
    const std::vector<std::string> arguments = {std::string(embed.Name()), image.string()};
    const bool embedded = Fuzzing::Attempt<EmbedErrors>([&] { Check(embed.Run(context, arguments) == 0); });
    if (!embedded) {
        Check(ReadFile(image) == ImageBytes());
        return 0;
    }
    FileStream file(image, FileOpenMode::Read);
    const RawImage result(file);
    const std::vector<TextEntry> entries = ParseTextFile(PngMetadataExtractCommand::SideFilePath(image), true);
    for (const TextEntry& entry : entries) {
        if (!entry.Key()) continue;
        const std::string* value = result.Metadata().Find(std::string(entry.Key().View()));
        Check(value != nullptr);
        // The last entry of a key wins.
        const TextEntry* last = &entry;
        for (const TextEntry& other : entries)
            if (other.Key() == entry.Key().View()) last = &other;
        Check(*value == last->Node().Value().View());
    }
    Check(result.Metadata().Find("Kept") != nullptr);
    return 0;
}
