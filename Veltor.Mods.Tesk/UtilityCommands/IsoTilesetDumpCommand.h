#pragma once

// The utility sub-command that turns the tile-set description of a legacy
// isometric theater into the engine's tile-set definition text and prints
// it: the theater file lists the tile sets, every existing template file of
// every set becomes one template entry with its tiles' terrain types,
// heights, ramps and colours. Template files are found only through the
// content's file system. Nothing is printed unless the whole text is made.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ContentFileSystem;
}

namespace Veltor::Tesk {

class IsoTilesetDumpCommand final : public Common::UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--dump-iso-tileset";
    // The set sections: this name followed by the set number in SetNumberFormat.
    static constexpr std::string_view SetSection = "TileSet";
    static constexpr std::string_view SetNumberFormat = "{:04}";
    static constexpr std::string_view IndexFormat = "{:02}";
    static constexpr std::string_view CountKey = "TilesInSet";
    static constexpr std::string_view FileKey = "FileName";
    static constexpr std::string_view SetNameKey = "SetName";
    // A set of this file base is left out of the declared sets.
    static constexpr std::string_view ExcludedFile = "none";
    // A template file: the header before the offsets, and where a tile's
    // record starts after its offset and how long it is.
    static constexpr int32_t TemplateHeaderBytes = 16;
    static constexpr int32_t TileRecordOffset = 40;
    static constexpr int32_t TileRecordBytes = 9;

    // The terrain type of each terrain byte of a tile.
    static const std::array<std::string_view, 16> TerrainTypes;

    std::string_view Name() const override { return CommandName; }
    // The command's name, the theater file and the template extension (and
    // optionally the tile-set name).
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    // Prints the tile set and returns 0. FormatError for a count that does
    // not parse, ContentError for a template name the content may not hold,
    // InvalidDataError for a template file that is cut short or has a
    // terrain byte of 16 or more; nothing is printed then.
    int Run(Common::UtilityContext& context, std::span<const std::string> arguments) override;

private:
    void WriteTemplate(const ContentFileSystem& files, const std::string& fileName, const std::string& fileBase,
                       int64_t index, const std::string& setName, int64_t id);

    std::string extension_;
    int32_t tileHeight_ = 0;
    std::string header_;
    std::string templates_;
    std::vector<std::string> declaredSets_;
    std::vector<std::string> usedSets_;
};

} // namespace Veltor::Tesk
