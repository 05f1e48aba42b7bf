#pragma once

// The map editor's marker layer, a component of the world entity: a marker
// type (a small number) painted on cells, shown as translucent coloured
// cells, with the mirrored partners of a cell for painting symmetric
// layouts. Mode 0 does not mirror, mode 1 reflects across SideCount / 2
// axes through the map's centre (turned by AxisAngle degrees), mode 2
// rotates SideCount copies about the centre. Its state is reloaded from a
// per-map file when the world has loaded (see CellOverlayStore).
//
// Decided: a marker type must index the colour table (SetCell refuses
// others, a load drops them); mode 1 draws at most four half-axes.
//
// Game thread only.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Map/CellValueGrid.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlaySaveState.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Veltor {
class GridMap;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class CellOverlayLayerConfig;

class CellOverlayLayer final : public Object, public WorldLoadedListener {
public:
    using CellSet = OrderedMap<PackedCell, bool>;
    static constexpr std::array<int32_t, 2> AllowedSideCounts{2, 4};
    // The most copies the panel's slider sets. A saved state's count beyond
    // it, or below 1, is not taken: mirroring makes a copy (or an axis) for
    // each side, and a count from a file would otherwise decide how much
    // memory and time every painted cell takes.
    static constexpr int32_t MaxSideCount = 8;
    static constexpr int32_t DefaultSideCount = 2;

    // NullReferenceError for a world without a map.
    CellOverlayLayer(SimulationWorld& world, const CellOverlayLayerConfig& config);

    // In the editor world, reloads the saved state of the map when the
    // content is known: as SetContentIdentity named it, else as the world's
    // match record names the content the world was built from.
    void WorldLoaded(SimulationWorld& world) override;
    // The two texts of the loaded content that name its save folder.
    void SetContentIdentity(std::string contentId, std::string contentVersion);
    // Reads the map's saved state from the platform directory; a missing
    // folder or file changes nothing, a bad file is logged and changes
    // nothing. Returns whether a state was applied.
    bool LoadSavedState(const std::string& platformDirectory);
    // Writes SaveState to the file LoadSavedState reads, in one step.
    // ArgumentError when the map package or the content identity does not
    // give a path inside the platform directory.
    void WriteSavedState(const std::string& platformDirectory) const;
    // Applies a saved state's text; false (logged) when it is not one. A
    // mirroring mode other than 0, 1 and 2 is logged and applied as 0, a
    // side count outside 1 to MaxSideCount logged and applied as the
    // default.
    bool ApplySavedText(std::string_view text);

    int32_t Alpha() const noexcept { return alpha_; }
    void SetAlpha(int32_t alpha);
    void ApplyAlpha();
    const std::vector<ArgbColor>& RenderColours() const noexcept { return renderColours_; }

    int32_t MirrorMode() const noexcept { return mirrorMode_; }
    void SetMirrorMode(int32_t mode) noexcept { mirrorMode_ = mode; }
    // Mode 1 accepts only the allowed side counts: another becomes 2.
    void SetMode(int32_t mode);
    const CellOverlayLayerConfig& Config() const noexcept { return *config_; }
    Int3Position MirrorCentre() const noexcept { return mirrorCentre_; }

    // The type on the cell, none when it is unpainted or outside the map.
    std::optional<int32_t> TypeAt(PackedCell cell) const;
    const OrderedMap<int32_t, CellSet>& TypeCells() const noexcept { return typeCells_; }

    // Paints the cell with the type, or clears it with none; a cell outside
    // the map is ignored. ArgumentOutOfRangeError for a type outside the
    // colour table.
    void SetCell(PackedCell cell, std::optional<int32_t> type);
    // Clears every cell of the type; its empty set stays.
    void ClearType(int32_t type);
    // Clears the type's cells and gives it these (no map test, no removal
    // from other types): restores what ClearType took. KeyNotFoundError for
    // a type that has no set.
    void ReplaceTypeCells(int32_t type, std::span<const PackedCell> cells);
    void ClearAll();
    // ClearAll, then every type with its cells inside the map; types
    // outside the colour table are dropped with a log line.
    void RestoreAll(const OrderedMap<int32_t, std::vector<PackedCell>>& tiles);
    CellOverlaySaveState SaveState() const;

    // The cell (when inside the map) and its mirrored partners, in order,
    // duplicates kept. DivideByZeroError when SideCount is 0.
    std::vector<PackedCell> MirrorCells(PackedCell cell) const;
    // The painted cells, then in mode 1 the mirror axes.
    RenderableList RenderItems() const;

    void RaiseFlag() noexcept { flag_ = true; }
    bool Flag() const noexcept { return flag_; }

    static std::optional<Float2Vector> IntersectLines(Float2Vector a, Float2Vector b, Float2Vector c, Float2Vector d);
    static std::vector<Float2Vector> LineIntersections(std::span<const std::array<float, 4>> lines, Float2Vector a,
                                                       Float2Vector b);
    static Int3Position ReflectAcrossAxis(Int3Position centre, Int2Pair axis, Int3Position position);

    bool Visible = true;
    int32_t SideCount = DefaultSideCount;
    int32_t AxisAngle = 0;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Int3Position ComputeMirrorCentre() const;
    std::filesystem::path StateFile(const std::string& platformDirectory) const;
    bool KnownType(int32_t type) const noexcept {
        return type >= 0 && static_cast<std::size_t>(type) < renderColours_.size();
    }

    GridMap* map_;
    std::vector<ArgbColor> renderColours_;
    CellValueGrid<std::optional<int32_t>> cellTypes_;
    OrderedMap<int32_t, CellSet> typeCells_;
    const CellOverlayLayerConfig* config_;
    Int3Position mirrorCentre_;
    int32_t mirrorMode_ = 0;
    int32_t alpha_;
    bool flag_ = false;
    std::string contentId_;
    std::string contentVersion_;
};

} // namespace Veltor::Common
