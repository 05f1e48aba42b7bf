#pragma once

// Where a component class is used by one map package's own rules (a
// writable package; relative paths against the engine directory), listed
// as the package-wide command lists it, or with the document option as a
// report per class. Given no class, or one the object creator does not
// know, it lists the classes that can be asked about.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ContentContext;
class ContentPackage;
class TypeInfo;
} // namespace Veltor

namespace Veltor::Common {

class MapComponentUsageCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--map-component-usage";

    std::string_view Name() const override { return CommandName; }
    // The map path, then an optional class name and options.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    // ContentError when nothing opens at the path, InvalidCastError for a
    // package that cannot be written.
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;

    static void ReportClasses(const UtilityContext& context, ContentContext& content,
                              const std::shared_ptr<ContentPackage>& package, std::span<const TypeInfo* const> classes);
};

} // namespace Veltor::Common
