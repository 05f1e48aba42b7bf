#pragma once

// The utility's "--settings-doc [version]": a light-markup document of the
// user settings as a fresh installation holds them (settings made without a
// file), section by section: each described field with its description
// and, where its default has a text of its own, the default and how the
// settings file writes it. The launch section is listed among the others,
// with a note. The version in the title is the argument, else the content
// manifest's. The content is published first.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <span>
#include <string>
#include <string_view>

namespace Veltor::Common {

struct DocumentedSection;

class SettingsDocCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--settings-doc";
    static constexpr std::string_view DefaultLead = "**Default value:** ";

    std::string_view Name() const override { return CommandName; }
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;

    // The sections' part of the document, in the given order; a section
    // without described fields writes nothing.
    static void WriteSections(const UtilityContext& output, std::span<const DocumentedSection> sections);
};

} // namespace Veltor::Common
