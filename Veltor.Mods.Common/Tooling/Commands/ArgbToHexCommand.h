#pragma once

// Colours given as an optional alpha first, then red, green and blue.

#include "Veltor.Mods.Common/Tooling/Commands/ColourHexCommand.h"

namespace Veltor::Common {

class ArgbToHexCommand final : public ColourHexCommand {
public:
    static constexpr std::string_view CommandName = "--argb-to-hex";

    std::string_view Name() const override { return CommandName; }
    void WriteHelp() const override;

protected:
    bool AlphaFirst() const noexcept override { return true; }
};

} // namespace Veltor::Common
