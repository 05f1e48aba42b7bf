#pragma once

// What the palette providers share: the content files they read palettes
// from, the map's tile set they test their filters against, the palettes
// registered before them, the index sets of their colour remaps and the
// colour shifts they hand the renderer.

#include "Veltor.Game/Primitives/ArgbColor.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class GraphicsContent;
class PaletteView;
class SimulationWorld;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

// The palette the player-colour providers derive from and the prefix of
// their per-participant names, unless the rules say otherwise.
inline constexpr std::string_view PlayerPaletteName = "player";

// The content's graphics (its files and frame loaders) of the world's map;
// ContentError naming the file when the world has no map or its content
// offers no files. The name must be relative and stay inside the content:
// an absolute name or one with a ".." part is a ContentError.
const GraphicsContent& PaletteFileContent(const SimulationWorld& world, std::string_view fileName);
void CheckContentFileName(std::string_view fileName);

// The tile set identifier of the world's map; empty without a map.
std::string MapTileset(const SimulationWorld& world);
// An empty filter lets every tile set through; otherwise the identifiers
// must be equal without regard to ASCII case.
bool TilesetPasses(std::string_view filter, std::string_view tileset) noexcept;

// The palette registered under the name (the bank's KeyNotFoundError when
// there is none).
std::shared_ptr<const PaletteView> RegisteredPalette(WorldRenderer& renderer, std::string_view name);

// The indices a colour remap changes: the listed ones, or all 256 for none.
std::set<int32_t> RemapIndexSet(const std::vector<int32_t>& indexes);

// The reference colour and hue band of a colour shift, as the rules give
// them.
struct HueShiftBand {
    float HueMin = 0.29f;
    float HueMax = 0.37f;
    float RefHue = 0.33f;
    float RefSaturation = 0.925f;
    float RefValue = 0.95f;
};

// Hands the renderer the shift that moves the band towards the colour for
// the named palette: hue h - RefHue, saturation s - RefSaturation, value
// v / RefValue and the band.
void SetHueShift(WorldRenderer& renderer, const std::string& paletteName, ArgbColor colour, const HueShiftBand& band);

} // namespace Veltor::Common
