/*
 * Changes a map's size in two calls on the same object. ValidateArguments reads the dimensions
 * into width_ and height_, and Run uses these fields rather than the arguments, so it must come
 * second. Run loads the map, checks it, resizes it in memory and filters its entities; the package
 * is written only by the save at the end. The map stays in map_ for the caller.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapResizeCommand.h"

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapBinaryData.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Migration/MapPackageAtPath.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <vector>

namespace Veltor::Common {

namespace {

// The number must fill the whole text: "12x", " 12", "+12" and values beyond int32 give none. "-5"
// is read and fails the minimum check later.
std::optional<int32_t> ResizeDimensionOf(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Whether the format can hold the dimension on the roomiest grid, with the
// other dimension at its minimum.
bool ResizeDimensionFits(std::optional<int32_t> value, bool isWidth) {
    // A width of 500 is tested as 500 x 3 and a height of 500 as 3 x 500, so each is judged alone.
    // Run tests the pair against the map's own grid.
    if (!value.has_value() || *value < MapResizeCommand::MinimumSize) return false;
    return isWidth ? MapBinaryData::IsSupportedSize(0, *value, MapResizeCommand::MinimumSize)
                   : MapBinaryData::IsSupportedSize(0, MapResizeCommand::MinimumSize, *value);
}

} // namespace

// Constructor and destructor are defined here, where GridMap is complete; the header only declares
// it, and unique_ptr must be able to delete it.
MapResizeCommand::MapResizeCommand() = default;
MapResizeCommand::~MapResizeCommand() = default;

bool MapResizeCommand::ValidateArguments(std::span<const std::string> arguments) const {
    // Index 1 is the map path, 2 the width and 3 the height; further arguments are ignored.
    if (arguments.size() < 4) return false;
    const std::optional<int32_t> width = ResizeDimensionOf(arguments[2]);
    // Stored before the check, so Width() gives a refused number as it was read, and 0 for text
    // that is no number.
    width_ = width.value_or(0);
    if (!ResizeDimensionFits(width, true)) {
        validation_.Write(WidthMessage);
        return false;
    }
    const std::optional<int32_t> height = ResizeDimensionOf(arguments[3]);
    height_ = height.value_or(0);
    if (!ResizeDimensionFits(height, false)) {
        validation_.Write(HeightMessage);
        return false;
    }
    return true;
}

int MapResizeCommand::Run(UtilityContext& context, std::span<const std::string> arguments) {
    context.Publish();
    ContentContext& content = context.Content();
    std::shared_ptr<ContentPackage> package = RequireMapPackageAtPath(arguments[1], content.FileSystem());
    map_ = GridMap::Load(content, package);
    GridMap& map = *map_;
    auto writable = std::dynamic_pointer_cast<WritableContentPackage>(package);
    if (writable == nullptr)
        throw InvalidCastError(fmt::format("The map package '{}' cannot be written.", package->Name()));
    // This check and the one for a writable package come before Resize, so a refused map is still
    // unchanged.
    if (!MapBinaryData::IsSupportedSize(map.GridTypeValue(), width_, height_))
        throw ArgumentOutOfRangeError("size",
                                      fmt::format("A map of this grid cannot be {} x {} cells.", width_, height_));

    context.WriteLine(
        fmt::format("Resizing the map {} from {} to {} x {}.", map.Title, map.Size().ToString(), width_, height_));
    // Must follow the message above, which prints the old size, and precede the loop below, where
    // Contains has to judge by the new bounds.
    map.Resize(width_, height_);

    // A location that does not read stops the run before the save.
    std::vector<TextEntry> kept;
    const TypeRegistry& initTypes = content.ObjectTypes();
    for (const TextEntry& entry : map.EntityEntries.Entries()) {
        const EntityInitValues inits = EntityInitValues::FromNode(entry.Node(), initTypes);
        const LocationInit* location = inits.Values().GetOrDefault<LocationInit>();
        // An entity without a location has no place to fall outside, so it is kept.
        if (location != nullptr && !map.Contains(location->Value())) {
            context.WriteLine(fmt::format("Removing {} at {}: it lies outside the new size.", inits.TypeName,
                                          location->Value().ToString()));
            continue;
        }
        kept.push_back(entry);
    }
    map.EntityEntries = TextEntryList(std::make_shared<const std::vector<TextEntry>>(std::move(kept)));
    map.Save(writable);
    return 0;
}

} // namespace Veltor::Common
