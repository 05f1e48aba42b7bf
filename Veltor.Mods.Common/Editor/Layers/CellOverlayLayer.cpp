/*
 * Keeps the painted cells in two views that have to change together: cellTypes_ answers which type
 * a cell has, typeCells_ lists the cells of a type for drawing, clearing and saving. Painting goes
 * through SetCell; a load runs from WorldLoaded through LoadSavedState and ApplySavedText to
 * RestoreAll, and SaveState gathers the same data for writing. MirrorCells only computes partner
 * cells and paints nothing, so its caller passes the results on. The mirror settings and the
 * centre found at construction are shared by MirrorCells and RenderItems, which is why the drawn
 * axes match the reflections.
 */
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayer.h"

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/CellHighlightRenderable.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/DrawItems/GradientLineItem.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayerConfig.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Veltor::Common {

namespace {

constexpr std::string_view OverlayLogChannel = "debug";

GridMap& CellOverlayLayerMapOf(SimulationWorld& world) {
    if (world.Map() == nullptr) throw NullReferenceError("The marker layer needs a world with a map.");
    return *world.Map();
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

} // namespace

// The map test runs while map_ is initialised, before cellTypes_ dereferences it, so map_ must
// stay declared ahead of cellTypes_. The config is kept as a pointer and has to outlive the layer.
// renderColours_ gets its size here and ApplyAlpha fills it by the config's indices, so the colour
// list must not grow afterwards.
CellOverlayLayer::CellOverlayLayer(SimulationWorld& world, const CellOverlayLayerConfig& config)
    : map_(&CellOverlayLayerMapOf(world)), renderColours_(config.Colours.size()), cellTypes_(*map_), config_(&config),
      alpha_(config.Alpha) {
    ApplyAlpha();
    mirrorCentre_ = ComputeMirrorCentre();
}

// The world's record is consulted only when both texts are empty; an identity with just one of
// them set is left as it is, and nothing is loaded.
void CellOverlayLayer::WorldLoaded(SimulationWorld& world) {
    if (world.Kind() != WorldKind::MapEditing) return;
    // Unless its creator named the content, the world's own record of the
    // content it was built from does.
    if (contentId_.empty() && contentVersion_.empty())
        SetContentIdentity(world.MatchRecord().ContentId, world.MatchRecord().ContentVersion);
    if (contentId_.empty() || contentVersion_.empty()) return;
    LoadSavedState(PlatformPaths::DefaultSupportDirectory());
}

// Takes effect on the automatic load only when called before WorldLoaded, since nothing is
// reloaded here; later it still decides the path of explicit loads and writes.
void CellOverlayLayer::SetContentIdentity(std::string contentId, std::string contentVersion) {
    contentId_ = std::move(contentId);
    contentVersion_ = std::move(contentVersion);
}

// A map without a package yields an empty name, which StatePath refuses with ArgumentError.
// LoadSavedState returns before that point, but WriteSavedState lets the error reach its caller.
std::filesystem::path CellOverlayLayer::StateFile(const std::string& platformDirectory) const {
    const std::string packageName = map_->Package != nullptr ? map_->Package->Name() : std::string();
    return CellOverlayStore::StatePath(platformDirectory, contentId_, contentVersion_, packageName);
}

void CellOverlayLayer::WriteSavedState(const std::string& platformDirectory) const {
    CellOverlayStore::Write(StateFile(platformDirectory), SaveState());
}

bool CellOverlayLayer::LoadSavedState(const std::string& platformDirectory) {
    if (map_->Package == nullptr) return false;
    const std::string packageName = map_->Package->Name();
    if (packageName.empty()) return false;
    std::optional<std::filesystem::path> path;
    try {
        path = StateFile(platformDirectory);
    } catch (const ArgumentError& e) {
        WriteLogLine(OverlayLogChannel, fmt::format("Marker state of map {} not loaded: {}", packageName, e.what()));
        return false;
    }
    std::error_code error;
    // The error_code overloads turn a failed file system query into false, so an unreachable
    // folder counts as no saved state instead of throwing.
    if (!std::filesystem::is_directory(path->parent_path(), error)) return false;
    if (!std::filesystem::is_regular_file(*path, error)) return false;
    std::string text;
    try {
        text = CellOverlayStore::ReadText(*path);
    } catch (const Error& e) {
        WriteLogLine(OverlayLogChannel, fmt::format("Marker state {} not loaded: {}", path->string(), e.what()));
        return false;
    }
    return ApplySavedText(text);
}

// The text is parsed in full into a local state before any member changes, so a format error
// halfway through leaves the current markers and settings as they were.
bool CellOverlayLayer::ApplySavedText(std::string_view text) {
    CellOverlaySaveState state;
    try {
        state = CellOverlayStore::FromJson(text);
    } catch (const FormatError& e) {
        WriteLogLine(OverlayLogChannel, fmt::format("Marker state not loaded: {}", e.what()));
        return false;
    }
    // Only the three modes can be drawn or named: another one from the
    // file falls back to no mirroring.
    if (state.MirrorMode < 0 || state.MirrorMode > 2) {
        WriteLogLine(OverlayLogChannel,
                     fmt::format("Marker state has the unknown mirroring mode {}: not mirrored.", state.MirrorMode));
        state.MirrorMode = 0;
    }
    if (state.SideCount < 1 || state.SideCount > MaxSideCount) {
        WriteLogLine(OverlayLogChannel, fmt::format("Marker state has the side count {} (1 to {}): {} sides.",
                                                    state.SideCount, MaxSideCount, DefaultSideCount));
        state.SideCount = DefaultSideCount;
    }
    SetAlpha(state.Alpha);
    // Set directly and not through SetMode, which would change the side count: a file with mode 1
    // and 3 sides keeps 3, where SetMode would make it 2.
    mirrorMode_ = state.MirrorMode;
    SideCount = state.SideCount;
    AxisAngle = state.AxisAngle;
    RestoreAll(state.Tiles);
    return true;
}

void CellOverlayLayer::SetAlpha(int32_t alpha) {
    alpha_ = alpha;
    ApplyAlpha();
}

// Replaces the top byte of each configured colour: alpha 85 is 0x55, so 0xFFFF7F00 becomes
// 0x55FF7F00. It starts from the config's colours each time, so repeated changes don't build up.
// Only the low eight bits of alpha survive the shift.
void CellOverlayLayer::ApplyAlpha() {
    const uint32_t top = static_cast<uint32_t>(alpha_) << 24;
    for (std::size_t i = 0; i < config_->Colours.size(); ++i)
        renderColours_[i] = ArgbColor(top | (config_->Colours[i].Argb & 0xFFFFFFu));
}

// Modes other than 1 leave SideCount alone. Switching to mode 1 with 8 sides sets it to 2, while 4
// stays.
void CellOverlayLayer::SetMode(int32_t mode) {
    mirrorMode_ = mode;
    if (mode == 1 &&
        std::find(AllowedSideCounts.begin(), AllowedSideCounts.end(), SideCount) == AllowedSideCounts.end())
        SideCount = AllowedSideCounts[0];
}

std::optional<int32_t> CellOverlayLayer::TypeAt(PackedCell cell) const {
    if (!cellTypes_.Contains(cell)) return std::nullopt;
    return cellTypes_[cell];
}

// The type is tested before the cell, so an unknown type throws even for a cell outside the map.
// The cell leaves the set of its former type before it joins the new one; without that step it
// would be listed, drawn and saved under both.
void CellOverlayLayer::SetCell(PackedCell cell, std::optional<int32_t> type) {
    if (type.has_value() && !KnownType(*type))
        throw ArgumentOutOfRangeError("type", fmt::format("Marker type {} has no colour (0 to {}).", *type,
                                                          static_cast<int32_t>(renderColours_.size()) - 1));
    if (!map_->Contains(cell)) return;
    if (const std::optional<int32_t> current = cellTypes_[cell]) {
        if (CellSet* set = typeCells_.Find(*current)) set->Remove(cell);
    }
    if (!type.has_value()) {
        cellTypes_.Set(cell, std::nullopt);
        return;
    }
    CellSet* set = typeCells_.Find(*type);
    if (set == nullptr) set = &typeCells_.Add(*type, {});
    if (!set->Contains(cell)) set->Add(cell, true);
    cellTypes_.Set(cell, type);
}

void CellOverlayLayer::ClearType(int32_t type) {
    CellSet* set = typeCells_.Find(type);
    if (set == nullptr) return;
    // The cells are copied first because SetCell removes them from the very set being walked.
    std::vector<PackedCell> cells;
    for (const auto& entry : *set) cells.push_back(entry.first);
    for (PackedCell cell : cells) SetCell(cell, std::nullopt);
    // SetCell ignores cells outside the map, which ReplaceTypeCells may have put in the set, so
    // the set is emptied here as well.
    set->Clear();
}

void CellOverlayLayer::ReplaceTypeCells(int32_t type, std::span<const PackedCell> cells) {
    CellSet* set = typeCells_.Find(type);
    if (set == nullptr) throw KeyNotFoundError(fmt::format("Marker type {} has no cells to replace.", type));
    // ClearType empties the set but keeps it in typeCells_, so the pointer found above remains
    // usable. After ClearAll the sets themselves are gone, and this method throws until the type
    // is painted or restored again.
    ClearType(type);
    for (PackedCell cell : cells) {
        if (!set->Contains(cell)) set->Add(cell, true);
        if (cellTypes_.Contains(cell)) cellTypes_.Set(cell, type);
    }
}

void CellOverlayLayer::ClearAll() {
    // The sets are the only list of what is painted, so the grid is reset from them before they
    // are dropped.
    for (const auto& [type, set] : typeCells_)
        for (const auto& entry : set)
            if (cellTypes_.Contains(entry.first)) cellTypes_.Set(entry.first, std::nullopt);
    typeCells_.Clear();
}

void CellOverlayLayer::RestoreAll(const OrderedMap<int32_t, std::vector<PackedCell>>& tiles) {
    ClearAll();
    for (const auto& [type, cells] : tiles) {
        if (!KnownType(type)) {
            WriteLogLine(OverlayLogChannel, fmt::format("Marker type {} has no colour; its cells are dropped.", type));
            continue;
        }
        // A type whose list is empty still gets a set, so ReplaceTypeCells works for it after a
        // load.
        CellSet& set = typeCells_.Add(type, {});
        for (PackedCell cell : cells) {
            if (!map_->Contains(cell)) continue;
            // A file may list a cell under two types: the last one paints
            // it, as when it is painted twice.
            if (const std::optional<int32_t> current = cellTypes_[cell]; current && *current != type)
                if (CellSet* previous = typeCells_.Find(*current)) previous->Remove(cell);
            if (!set.Contains(cell)) set.Add(cell, true);
            cellTypes_.Set(cell, type);
        }
    }
}

// Types with an empty set are saved too, as empty lists. Visible and the flag are not part of the
// state.
CellOverlaySaveState CellOverlayLayer::SaveState() const {
    CellOverlaySaveState state;
    for (const auto& [type, set] : typeCells_) {
        std::vector<PackedCell> cells;
        cells.reserve(set.Count());
        for (const auto& entry : set) cells.push_back(entry.first);
        state.Tiles.Add(type, std::move(cells));
    }
    state.MirrorMode = mirrorMode_;
    state.SideCount = SideCount;
    state.AxisAngle = AxisAngle;
    state.Alpha = alpha_;
    return state;
}

Int3Position CellOverlayLayer::ComputeMirrorCentre() const {
    const PackedCell start = map_->AllCells().TopLeft();
    const PackedCell end = map_->AllCells().BottomRight();
    const int32_t dx = end.X() - start.X();
    const int32_t dy = end.Y() - start.Y();
    Int3Position centre = map_->CellCentre(PackedCell(dx / 2, dy / 2, 0));
    // Halving an odd span drops a half, which the added 512 accounts for: a span of 127 takes cell
    // 63 and moves on by 512, while 126 takes cell 63 as it is.
    if (dx % 2 != 0) centre.X += 512;
    if (dy % 2 != 0) centre.Y += 512;
    return centre;
}

std::vector<PackedCell> CellOverlayLayer::MirrorCells(PackedCell cell) const {
    const Int3Position p = map_->CellCentre(cell);
    const int32_t vx = p.X - mirrorCentre_.X;
    const int32_t vy = p.Y - mirrorCentre_.Y;
    const int32_t n = SideCount;
    // Tested ahead of the mode, so a side count of 0 throws even when nothing is mirrored.
    if (n == 0) throw DivideByZeroError("The marker layer's side count is 0.");
    std::vector<PackedCell> cells;
    auto addPosition = [&](Int3Position position) {
        const PackedCell c = map_->CellOfPosition(position);
        if (map_->Contains(c)) cells.push_back(c);
    };
    if (map_->Contains(cell)) cells.push_back(cell);
    const int32_t step = Divide(360, n);
    if (mirrorMode_ == 1) {
        std::vector<Int2Pair> axes;
        // Two sides give one axis at AxisAngle; four give two, at AxisAngle and 90 degrees
        // further. Each axis is scaled to length 1024 because Int2Pair holds whole numbers.
        for (int32_t i = 0; i < n / 2; ++i) {
            const double theta = Radians(static_cast<double>(i * step + AxisAngle));
            axes.push_back(
                {SaturatingCast<int32_t>(1024.0 * std::cos(theta)), SaturatingCast<int32_t>(1024.0 * std::sin(theta))});
        }
        for (const Int2Pair& axis : axes) addPosition(ReflectAcrossAxis(mirrorCentre_, axis, p));
        // Two single reflections reach two of the three partners in a four-sided layout;
        // reflecting across both axes in turn gives the one diagonally opposite.
        if (axes.size() == 2)
            addPosition(ReflectAcrossAxis(mirrorCentre_, axes[1], ReflectAcrossAxis(mirrorCentre_, axes[0], p)));
    } else if (mirrorMode_ == 2) {
        // Four sides turn by 0, 90, 180 and 270 degrees, three by -120, 0 and 120. The turn by 0
        // yields the starting position again, so the cell is listed a second time.
        const int32_t first = n % 2 == 0 ? 0 : -(n / 2);
        const int32_t last = n % 2 == 0 ? n - 1 : n / 2;
        for (int32_t j = first; j <= last; ++j) {
            const double angle = Radians(static_cast<double>(j * step));
            const double c = std::cos(angle);
            const double s = std::sin(angle);
            const int32_t x = SaturatingCast<int32_t>(c * vx - s * vy);
            const int32_t y = SaturatingCast<int32_t>(s * vx + c * vy);
            addPosition({mirrorCentre_.X + x, mirrorCentre_.Y + y, 0});
        }
    }
    return cells;
}

RenderableList CellOverlayLayer::RenderItems() const {
    RenderableList items;
    if (!Visible) return items;
    for (const auto& [type, set] : typeCells_) {
        // SetCell and RestoreAll admit only types that have a colour, so this guards the unchecked
        // index into renderColours_ below.
        if (!KnownType(type)) throw IndexOutOfRangeError(fmt::format("Marker type {} has no colour.", type));
        for (const auto& entry : set)
            items.push_back(std::make_shared<CellHighlightRenderable>(entry.first, renderColours_[type]));
    }
    if (mirrorMode_ != 1) return items;

    const ArgbColor colour = config_->AxisColour;
    const float a = static_cast<float>(Radians(static_cast<double>(AxisAngle)));
    const float cx = static_cast<float>(mirrorCentre_.X);
    const float cy = static_cast<float>(mirrorCentre_.Y);
    // Two endless lines through the mirror centre, one horizontal and one vertical, each stored as
    // x and y of two points. Cutting them with a line from the origin gives the offset at which a
    // half-axis ends.
    const std::array<std::array<float, 4>, 2> guides{{{0.0f, cy, 1.0f, cy}, {cx, 0.0f, cx, 1.0f}}};
    static constexpr std::array<Float2Vector, 4> directions{{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}};
    const int32_t halfAxes = std::min<int32_t>(SideCount, static_cast<int32_t>(directions.size()));
    const float cosA = std::cos(a);
    const float sinA = std::sin(a);
    for (int32_t f = 0; f < halfAxes; ++f) {
        const Float2Vector d = directions[static_cast<std::size_t>(f)];
        const Float2Vector turned{d.X * cosA - d.Y * sinA, d.X * sinA + d.Y * cosA};
        std::vector<Float2Vector> points = LineIntersections(guides, {0, 0}, turned);
        if (points.empty()) continue;
        // The nearest cut has to win: at 90 degrees rounding leaves the turned direction not quite
        // parallel to one guide, and that guide's cut lies extremely far out.
        std::stable_sort(points.begin(), points.end(),
                         [](Float2Vector l, Float2Vector r) { return l.X * l.X + l.Y * l.Y < r.X * r.X + r.Y * r.Y; });
        Float2Vector end = points.front();
        // Opposite directions lie on the same endless line and give the same cut, so the second of
        // each pair is negated. At angle 0 the first two half-axes end at (0, cy) and (0, -cy)
        // from the centre, forming one vertical axis.
        if (f % 2 != 0) end = {-end.X, -end.Y};
        const Int3Position to{mirrorCentre_.X + SaturatingCast<int32_t>(end.X),
                              mirrorCentre_.Y + SaturatingCast<int32_t>(end.Y), mirrorCentre_.Z};
        items.push_back(std::make_shared<GradientLineItem>(mirrorCentre_, to, 1.0f, colour, colour));
    }
    return items;
}

// Treats both pairs as endless lines, so the cut may lie outside the given points. A denominator
// of 0 means parallel or identical lines. The line through (0, 0) and (0, 1) meets the one through
// (0, 50) and (1, 50) at (0, 50): den is -1, p is 0 and q is -50.
std::optional<Float2Vector> CellOverlayLayer::IntersectLines(Float2Vector a, Float2Vector b, Float2Vector c,
                                                             Float2Vector d) {
    const float den = (a.X - b.X) * (c.Y - d.Y) - (a.Y - b.Y) * (c.X - d.X);
    if (den == 0.0f) return std::nullopt;
    const float p = a.X * b.Y - a.Y * b.X;
    const float q = c.X * d.Y - c.Y * d.X;
    return Float2Vector{(p * (c.X - d.X) - (a.X - b.X) * q) / den, (p * (c.Y - d.Y) - (a.Y - b.Y) * q) / den};
}

std::vector<Float2Vector> CellOverlayLayer::LineIntersections(std::span<const std::array<float, 4>> lines,
                                                              Float2Vector a, Float2Vector b) {
    std::vector<Float2Vector> points;
    for (const auto& line : lines)
        if (auto point = IntersectLines(a, b, {line[0], line[1]}, {line[2], line[3]})) points.push_back(*point);
    return points;
}

// The axis is the direction that gets flipped, so the mirror line runs at right angles to it. With
// centre (100, 100) and axis (1024, 0), position (30, 70) gives w = (70, 30), m = (0, -1) and d =
// -30, and the result is (170, 70): X is mirrored, Y is kept. The axis must not be zero, as its
// length divides.
Int3Position CellOverlayLayer::ReflectAcrossAxis(Int3Position centre, Int2Pair axis, Int3Position position) {
    const double length = std::sqrt(static_cast<double>(axis.X * axis.X + axis.Y * axis.Y));
    const double mx = axis.Y / length;
    const double my = -axis.X / length;
    const double wx = static_cast<double>(centre.X - position.X);
    const double wy = static_cast<double>(centre.Y - position.Y);
    const double d = wx * mx + wy * my;
    return {centre.X + SaturatingCast<int32_t>(wx - 2 * mx * d), centre.Y + SaturatingCast<int32_t>(wy - 2 * my * d),
            0};
}

const TypeInfo& CellOverlayLayer::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CellOverlayLayer>("CellOverlayLayer").Interface<WorldLoadedListener>();
    return info;
}

} // namespace Veltor::Common
