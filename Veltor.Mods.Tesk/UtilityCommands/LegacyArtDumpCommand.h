#pragma once

// The utility sub-command that reads a legacy art file and prints, as
// data-tree text, the sprite sequences its entries describe: for a section
// that names a sequence set, each sequence's start, length and facings; for
// a section with a footprint, the building's image offset on the content's
// map grid. Nothing is written to disk; every line goes to the console with
// its control characters replaced.

#include "Veltor.Mods.Common/Migration/IniFile.h"
#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {
class IniSection;
}

namespace Veltor::Tesk {

class LegacyArtDumpCommand final : public Common::UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--dump-legacy-art";
    static constexpr std::string_view HeaderSuffix = ":";
    static constexpr std::string_view SequenceSetKey = "Sequence";
    static constexpr std::string_view FootprintKey = "Foundation";
    static constexpr std::string_view OffsetFormat = "\t\tOffset: {},{}";
    static constexpr std::string_view FacingsPrefix = "\t\tFacings: ";

    std::string_view Name() const override { return CommandName; }
    // The command's name and the art file.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    // Prints every section's sequences and returns 0. The reader's errors
    // for a missing file, FormatError for a footprint number that does not
    // parse, InvalidOperationError for an image that names a missing section.
    int Run(Common::UtilityContext& context, std::span<const std::string> arguments) override;

    void DumpBuilding(const Common::IniSection& section);
    void DumpSequences(const Common::IniSection& section, std::string_view setName);
    // Prints start, length and facings of one "start,length,facings[,...]"
    // value (nothing for fewer than three parts) and gives the parts.
    std::vector<std::string> DumpSequence(std::string_view value);

    // Where the dump's lines go (Run sets it; standard output without one).
    void UseContext(const Common::UtilityContext* context) noexcept { context_ = context; }

    // The grid's tile size, which Run takes from the content.
    int32_t TileWidth = 0;
    int32_t TileHeight = 0;
    // The art file Run read (or a test gave).
    std::unique_ptr<Common::IniFile> Art;

private:
    void Print(std::string_view line) const;
    void DumpPalette(const Common::IniSection& section);

    const Common::UtilityContext* context_ = nullptr;
};

} // namespace Veltor::Tesk
