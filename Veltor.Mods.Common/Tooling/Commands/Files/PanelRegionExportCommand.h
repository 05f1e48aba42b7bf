#pragma once

// Describes how the user interface cuts one image file: every region of
// every interface image collection that uses the image (compared exactly),
// in the collections' order, goes into a JSON data file next to the name
// given, with the extension replaced by OutputExtension, in the current
// directory. A collection with a panel grid of eight numbers gives its nine
// pieces; any other gives its named regions. The file also carries the
// given output value and the digest of the image file's bytes.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class PanelRegionExportCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--export-panel-regions";
    static constexpr std::string_view OutputExtension = ".json";
    static constexpr std::string_view RecordSeparator = ", ";

    std::string_view Name() const override { return CommandName; }
    // The image file name and the output value.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    // The file system's error when the image does not open; the file is then
    // not written.
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;

    // The 52 lines of the file, a format with the output value, the digest
    // and the region list as its placeholders 0, 1 and 2.
    static const std::vector<std::string>& TemplateLines();
    // The region records of the image, in order.
    static std::vector<std::string> RegionRecords(std::string_view image);
};

} // namespace Veltor::Common
