#pragma once

// Loads every sprite of one terrain set's sequences, or of one map's own
// sequences, into sprite sheets and writes the sheets as PNG files in the
// current directory, to show how the sheets were packed. Indexed sheets
// give one image per used channel, coloured with the palette file:
// "<n>-<channel>.png" (every channel of a full sheet, the channels up to the
// one being filled of the last); full-colour sheets give "<n>.png", their
// numbers running on after the indexed sheets'.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Veltor::Common {

class SheetDumpCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--dump-sheets";
    // The channel of an indexed sheet each file number stands for.
    static constexpr std::array<int32_t, 4> Channels{0, 1, 2, 3};
    static constexpr char ChannelSeparator = '-';

    std::string_view Name() const override { return CommandName; }
    // The palette file, then a terrain set id or a map path.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    // ContentError naming the second argument when it is neither a terrain
    // set (ids compare in lower case) nor a map package; the loaders'
    // errors pass out, and files written before stay.
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;
};

} // namespace Veltor::Common
