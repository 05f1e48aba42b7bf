#include "Veltor.Mods.Common/Tooling/Commands/Files/PanelRegionExportCommand.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Graphics/Interface/ImageCollection.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Tooling/Commands/UtilityArguments.h"

#include <fmt/format.h>

#include <array>
#include <filesystem>

namespace Veltor::Common {

namespace {

struct PanelPiece {
    int32_t Kind;
    std::string_view Name;
};

// The nine pieces of a panel grid in the order they are written.
constexpr std::array<PanelPiece, 9> PanelPieces{{
    {3, "top-left"},
    {2, "top"},
    {6, "top-right"},
    {1, "left"},
    {16, "centre"},
    {4, "right"},
    {9, "bottom-left"},
    {8, "bottom"},
    {12, "bottom-right"},
}};

std::string RegionRecord(std::string_view collection, std::string_view region, int32_t x, int32_t y, int32_t width,
                         int32_t height) {
    return fmt::format("[\"{}\", \"{}\", {}{}{}{}{}{}{}]", collection, region, x,
                       PanelRegionExportCommand::RecordSeparator, y, PanelRegionExportCommand::RecordSeparator, width,
                       PanelRegionExportCommand::RecordSeparator, height);
}

} // namespace

const std::vector<std::string>& PanelRegionExportCommand::TemplateLines() {
    static const std::vector<std::string> lines{
        "{{",                                                                          // 0
        "  \"description\": \"How the user interface cuts one image into regions.\",", // 1
        "  \"format\": 1,",                                                            // 2
        "  \"output\": \"{0}\",",                                                      // 3
        "  \"image\": {{",                                                             // 4
        "    \"digest\": \"{1}\",",                                                    // 5
        "    \"digestKind\": \"sha256\"",                                              // 6
        "  }},",                                                                       // 7
        "  \"recordFields\": [",                                                       // 8
        "    \"collection\",",                                                         // 9
        "    \"region\",",                                                             // 10
        "    \"x\",",                                                                  // 11
        "    \"y\",",                                                                  // 12
        "    \"width\",",                                                              // 13
        "    \"height\"",                                                              // 14
        "  ],",                                                                        // 15
        "  \"coordinates\": {{",                                                       // 16
        "    \"origin\": \"top-left\",",                                               // 17
        "    \"unit\": \"pixel\"",                                                     // 18
        "  }}, \"coordinatesVersion\": 1,",                                            // 19
        "  \"panelGrid\": {{",                                                         // 20
        "    \"pieces\": 9,",                                                          // 21
        "    \"columns\": 3,",                                                         // 22
        "    \"rows\": 3,",                                                            // 23
        "    \"sideBits\": {{",                                                        // 24
        "      \"none\": 0,",                                                          // 25
        "      \"left\": 1,",                                                          // 26
        "      \"top\": 2,",                                                           // 27
        "      \"right\": 4,",                                                         // 28
        "      \"bottom\": 8,",                                                        // 29
        "      \"centre\": 16",                                                        // 30
        "    }},",                                                                     // 31
        "    \"order\": \"rows from the top, each from the left\"",                    // 32
        "  }}, \"panelGridVersion\": 1,",                                              // 33
        "  \"pieceKinds\": {{",                                                        // 34
        "    \"top-left\": 3,",                                                        // 35
        "    \"top-right\": 6,",                                                       // 36
        "    \"centre\": 16,",                                                         // 37
        "      \"left\": 1,",                                                          // 38
        "      \"top\": 2,",                                                           // 39
        "    \"bottom-left\": 9,",                                                     // 40
        "    \"bottom-right\": 12,",                                                   // 41
        "      \"bottom\": 8,",                                                        // 42
        "    \"right\": 4",                                                            // 43
        "  }}, \"pieceKindsVersion\": 1,",                                             // 44
        "  \"notes\": [",                                                              // 45
        "    \"Pieces come from a panel grid of eight numbers.\",",                    // 46
        "    \"Named regions come from every other collection.\",",                    // 47
        "    \"Collections follow the interface's order.\"",                           // 48
        "  ]",                                                                         // 49
        "  ,\"regions\": {2}",                                                         // 50
        "}}",                                                                          // 51
    };
    return lines;
}

std::vector<std::string> PanelRegionExportCommand::RegionRecords(std::string_view image) {
    std::vector<std::string> records;
    for (const auto& [name, collection] : StaticGraphicsCache::AllCollections()) {
        if (collection == nullptr || collection->Image != image) continue;
        const std::vector<int32_t>& p = collection->PanelRegion;
        if (p.size() == 8) {
            // Sums in 64 bits: the numbers come from the content as written.
            const std::array<int64_t, 3> xs{p[0], int64_t{p[0]} + p[2], int64_t{p[0]} + p[2] + p[4]};
            const std::array<int64_t, 3> ys{p[1], int64_t{p[1]} + p[3], int64_t{p[1]} + p[3] + p[5]};
            const std::array<int32_t, 3> widths{p[2], p[4], p[6]};
            const std::array<int32_t, 3> heights{p[3], p[5], p[7]};
            for (std::size_t i = 0; i < PanelPieces.size(); ++i) {
                const std::size_t row = i / 3, column = i % 3;
                records.push_back(RegionRecord(name, PanelPieces[i].Name, static_cast<int32_t>(xs[column]),
                                               static_cast<int32_t>(ys[row]), widths[column], heights[row]));
            }
            continue;
        }
        for (const auto& [region, rect] : collection->Regions)
            records.push_back(RegionRecord(name, region, rect.X, rect.Y, rect.Width, rect.Height));
    }
    return records;
}

bool PanelRegionExportCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return UtilityArguments::ExactlyTwo(arguments);
}

int PanelRegionExportCommand::Run(UtilityContext& context, std::span<const std::string> arguments) {
    context.Publish();
    const std::string& image = arguments[1];
    const std::string& output = arguments[2];
    const std::vector<std::string> records = RegionRecords(image);

    const ContentFileSystem* files = context.Content().FileSystem();
    if (files == nullptr) throw ObjectDisposedError("the content's file system");
    const std::string digest = HashHexOfBytes(ReadAllBytes(files->Open(image)));
    const std::string regions = fmt::format("[{}]", fmt::join(records, RecordSeparator));

    const std::string format = fmt::format("{}", fmt::join(TemplateLines(), "\n"));
    const std::string text = fmt::format(fmt::runtime(format), output, digest, regions);
    std::filesystem::path path(image);
    path.replace_extension(OutputExtension);
    WriteFileAtomically(path, text + "\n");
    context.WriteLine(fmt::format("Wrote {}", path.string()));
    return 0;
}

} // namespace Veltor::Common
