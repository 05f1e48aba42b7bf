#pragma once

// The utility sub-command that helps port the legacy game's object rules:
// it reads a legacy rules file and art file and prints, for every type the
// two type lists of the rules name, a block of data-tree text with the
// engine settings that match the legacy keys. Nothing is written to disk;
// every line goes to the console with its control characters replaced.

#include "Veltor.Mods.Common/Migration/IniFile.h"
#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Tesk {

class LegacyRulesDumpCommand final : public Common::UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--dump-legacy-rules";

    static constexpr std::string_view FirstListSection = "MobileTypes";
    static constexpr std::string_view SecondListSection = "StructureTypes";
    static constexpr std::string_view FirstHeading = "# Mobile types";
    static constexpr std::string_view SecondHeading = "# Structure types";
    static constexpr std::string_view HeaderSuffix = ":";

    std::string_view Name() const override { return CommandName; }
    // The command's name, the rules file and the art file.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    // Prints both lists and returns 0. The reader's errors for a missing
    // file, InvalidOperationError for a missing list section.
    int Run(Common::UtilityContext& context, std::span<const std::string> arguments) override;

    // One block for each type in order; `initialFlag` is where the colour
    // remap flag starts (the art and rules keys may clear it).
    void DumpTypes(std::span<const std::string> names, bool initialFlag);

    // Where the dump's lines go (Run sets it; standard output without one).
    void UseContext(const Common::UtilityContext* context) noexcept { context_ = context; }

private:
    void Print(std::string_view line) const;

    std::unique_ptr<Common::IniFile> rules_;
    std::unique_ptr<Common::IniFile> art_;
    const Common::UtilityContext* context_ = nullptr;
};

} // namespace Veltor::Tesk
