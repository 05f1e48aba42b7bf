/*
 * Holds the helpers that palette providers call while building their colours. Some look things up
 * through the world's map or the renderer's bank and either return a result or throw a
 * ContentError for unusable input. SetHueShift works the other way, sending a colour shift to the
 * renderer through a small adapter.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteSources.h"

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapContent.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ColourShift.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ColourShiftConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ColourShiftTarget.h"

#include <fmt/format.h>

namespace Veltor::Common {

void CheckContentFileName(std::string_view fileName) {
    bool escapes = fileName.empty() || fileName.front() == '/' || fileName.front() == '\\' ||
                   (fileName.size() > 1 && fileName[1] == ':');
    std::size_t start = 0;
    // Both separators split the name on every platform, and a part counts only when it is exactly
    // "..": "a/../b" is refused, "a/..b" is not. The <= admits a last empty part after a trailing
    // separator; start then passes the size and the loop ends before substr could throw.
    while (!escapes && start <= fileName.size()) {
        std::size_t end = fileName.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = fileName.size();
        if (fileName.substr(start, end - start) == "..") escapes = true;
        start = end + 1;
    }
    if (escapes)
        throw ContentError(fmt::format("The palette file name \"{}\" must name a file inside the content.", fileName));
}

const GraphicsContent& PaletteFileContent(const SimulationWorld& world, std::string_view fileName) {
    // The name is checked before the map, so a bad name is reported as such even in a world
    // without one.
    CheckContentFileName(fileName);
    const GridMap* map = world.Map();
    const GraphicsContent* graphics = map != nullptr ? map->Content().Graphics() : nullptr;
    if (graphics == nullptr)
        throw ContentError(fmt::format("The content offers no files to read the palette file {} from.", fileName));
    return *graphics;
}

std::string MapTileset(const SimulationWorld& world) {
    const GridMap* map = world.Map();
    return map != nullptr ? map->TileSetId : std::string();
}

bool TilesetPasses(std::string_view filter, std::string_view tileset) noexcept {
    return filter.empty() || AsciiEqualsIgnoringCase(filter, tileset);
}

std::shared_ptr<const PaletteView> RegisteredPalette(WorldRenderer& renderer, std::string_view name) {
    return renderer.PaletteRef(name)->Palette();
}

// Repeated indices collapse into one and the result is in ascending order, whatever the order of
// the list.
std::set<int32_t> RemapIndexSet(const std::vector<int32_t>& indexes) {
    std::set<int32_t> set(indexes.begin(), indexes.end());
    if (indexes.empty())
        for (int32_t i = 0; i < 256; ++i) set.insert(i);
    return set;
}

} // namespace Veltor::Common

namespace Veltor::Common {

namespace {

// Lets a ColourShift write to the renderer while knowing only the ColourShiftTarget interface. It
// does not own the renderer, which must outlive it.
class RendererShiftTarget final : public ColourShiftTarget {
public:
    explicit RendererShiftTarget(WorldRenderer& renderer) : renderer_(&renderer) {}
    void AddShift(std::string_view name, float hueShift, float saturationShift, float valueFactor, float minHue,
                  float maxHue) override {
        renderer_->SetPaletteColourShift(name, hueShift, saturationShift, valueFactor, minHue, maxHue);
    }

private:
    WorldRenderer* renderer_;
};

} // namespace

void SetHueShift(WorldRenderer& renderer, const std::string& paletteName, ArgbColor colour, const HueShiftBand& band) {
    ColourShiftConfig shift;
    shift.TargetName = paletteName;
    shift.Colour = colour;
    shift.MinHue = band.HueMin;
    shift.MaxHue = band.HueMax;
    shift.ReferenceHue = band.RefHue;
    shift.ReferenceSaturation = band.RefSaturation;
    shift.ReferenceValue = band.RefValue;
    RendererShiftTarget target(renderer);
    // The object returned by Create lives until the end of this statement, long enough for ApplyTo
    // to reach the renderer through target. With the default band, a colour of saturation 0.5 and
    // value 0.475 should give a saturation shift of -0.425 and a value factor of 0.5.
    shift.Create()->ApplyTo(target);
}

} // namespace Veltor::Common
