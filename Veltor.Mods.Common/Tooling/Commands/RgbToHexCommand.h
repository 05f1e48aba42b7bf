#pragma once

// Colours given as red, green, blue and an optional alpha.

#include "Veltor.Mods.Common/Tooling/Commands/ColourHexCommand.h"

namespace Veltor::Common {

class RgbToHexCommand final : public ColourHexCommand {
public:
    static constexpr std::string_view CommandName = "--rgb-to-hex";

    std::string_view Name() const override { return CommandName; }
    void WriteHelp() const override;

protected:
    bool AlphaFirst() const noexcept override { return false; }
};

} // namespace Veltor::Common
