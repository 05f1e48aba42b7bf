#pragma once

// Resizes one map package (relative paths against the engine directory):
// every layer takes the new size, the placed entities whose location falls
// outside the new playable area are dropped (one line each), and the map is
// saved back into its own package, which must be writable
// (InvalidCastError otherwise).
//
// The width and height are read by the validation, which refuses (with the
// width or the height message) a value that is no decimal int32, below
// MinimumSize, or beyond what the map format holds on any grid; a size the
// map's own grid cannot hold is refused by the resize before anything
// changes.

#include "Veltor.Mods.Common/Tooling/Commands/ValidationLines.h"
#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {
class GridMap;
}

namespace Veltor::Common {

class MapResizeCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--resize-map";
    // A map needs a cell of border on each side of its playable area.
    static constexpr int32_t MinimumSize = 3;
    static constexpr std::string_view WidthMessage =
        "The width must be a whole number from 3 up to the map size limit.";
    static constexpr std::string_view HeightMessage =
        "The height must be a whole number from 3 up to the map size limit.";

    MapResizeCommand();
    ~MapResizeCommand() override;

    std::string_view Name() const override { return CommandName; }
    // The map path, the width and the height; sets Width and Height.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    // Uses the width and height the validation read.
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;

    int32_t Width() const noexcept { return width_; }
    int32_t Height() const noexcept { return height_; }
    // The map of the last run.
    const GridMap* Map() const noexcept { return map_.get(); }
    ValidationLines& Validation() noexcept { return validation_; }

private:
    ValidationLines validation_;
    std::unique_ptr<GridMap> map_;
    mutable int32_t width_ = 0;
    mutable int32_t height_ = 0;
};

} // namespace Veltor::Common
