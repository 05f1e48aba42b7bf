/*
 * Records the searches that served one path request of a selected entity and turns them into lines
 * and cost labels. BeginRequest opens a recording and empties the four slots; after that, each
 * observer asked for on behalf of the same entity takes the next free slot of its pair, and Items
 * reads the slots when a frame is drawn. BeginRequest therefore has to come before the observer
 * calls. The entity pointer serves only as a key here: it is compared, not read through.
 */
#include "Veltor.Mods.Common/Drawing/DebugOverlays/PathSearchOverlay.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapCellView.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/MarkedEntitySet.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/DrawItems/FixedTextColours.h"
#include "Veltor.Mods.Common/DrawItems/OutlinedLineItem.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"
#include "Veltor.Mods.Common/DrawItems/WorldTextItem.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/PathSearchOverlayConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// The two widths go to the slot's lines; labelOffset moves its cost labels away from the cell
// centre.
struct SlotStyle {
    float outer, inner;
    Int3Offset labelOffset;
};
// Widths shrink from slot to slot, so a later search along the same cells leaves the edges of an
// earlier one showing. The label offsets point to four different corners, which keeps the labels
// of four searches apart on one cell.
constexpr std::array<SlotStyle, PathSearchOverlay::SlotCount> SlotStyles = {{
    {8, 6, Int3Offset(-320, -512, 0)},
    {6, 4, Int3Offset(-320, 512, 0)},
    {5, 3, Int3Offset(320, -512, 0)},
    {4, 2, Int3Offset(320, 512, 0)},
}};

// Compares in map coordinates, not cell coordinates, with both corners of the view counted as
// inside.
bool IsVisible(const GridMap& map, const MapCellView& view, PackedCell cell) {
    const MapCoord mc = cell.ToMapCoord(map.GridTypeValue());
    const MapCoord low = view.MapTopLeft(), high = view.MapBottomRight();
    return low.U <= mc.U && mc.U <= high.U && low.V <= mc.V && mc.V <= high.V;
}

} // namespace

PathSearchOverlay::PathSearchOverlay(const PathSearchOverlayConfig& config, SimulationWorld& world,
                                     const TextFace* font)
    : config_(config), world_(world), font_(font) {
    // Items indexes SearchColours by slot without a check, so a wrong count has to be stopped
    // here.
    if (config.SearchColours.size() != SlotCount)
        throw ArgumentError(fmt::format("The path search overlay needs {} search colours, not {}.", SlotCount,
                                        config.SearchColours.size()),
                            "SearchColours");
    // With neither a given font nor a current renderer, font_ stays null and Items leaves out the
    // labels.
    if (font_ == nullptr)
        if (QuadBatchRenderer* renderer = QuadBatchRenderer::Current()) {
            SpriteFont* found = renderer->Font(config.FontName);
            if (found == nullptr)
                throw KeyNotFoundError(fmt::format("The renderer has no font '{}'.", config.FontName));
            // ownFont_ keeps the wrapper alive for as long as font_ points to it.
            ownFont_ = std::make_unique<SpriteTextFace>(*found);
            font_ = ownFont_.get();
        }
}

// Defined here because the header only forward-declares SpriteTextFace, and destroying ownFont_
// needs the complete type.
PathSearchOverlay::~PathSearchOverlay() = default;

// Without a world entity or a command registry no command is registered, and only SetEnabled can
// switch the overlay.
void PathSearchOverlay::WorldLoaded(SimulationWorld& world) {
    SimEntity* worldEntity = world.WorldEntity();
    if (worldEntity == nullptr) return;
    if (auto* commands = worldEntity->GetOrDefault<TextCommandRegistry>()) {
        commands->Register(CommandName, *this);
        commands->RegisterHelp(CommandName, HelpText);
    }
}

// Flips the flag and keeps the recording: switched off and on with no request in between, the
// overlay shows the old one again.
void PathSearchOverlay::HandleCommand(std::string_view name, std::string_view) {
    if (name == CommandName) enabled_ = !enabled_;
}

void PathSearchOverlay::BeginRequest(const SimEntity* entity, const std::vector<PackedCell>& targets,
                                     std::optional<PackedCell> startCell) {
    // A request made while off drops the recorded entity, so switching on later shows nothing
    // until a new request is recorded.
    if (!enabled_) {
        recordedEntity_ = nullptr;
        recording_ = false;
        return;
    }
    const MarkedEntitySet* selection = world_.MarkedEntities();
    // A request of an unselected entity only stops the recording. recordedEntity_ and the slots
    // stay, so the last recorded request remains on screen.
    if (entity == nullptr || selection == nullptr || !selection->Contains(*entity)) {
        recording_ = false;
        return;
    }
    // Drops the recorders instead of emptying them: an observer still held from the previous
    // request goes on writing to its old recorder and can't mix steps into the new one.
    for (auto& slot : recorders_) slot.reset();
    recordedTargets_ = targets;
    startCell_ = startCell;
    recordedEntity_ = entity;
    recording_ = true;
}

std::shared_ptr<PathSearchRecorder> PathSearchOverlay::RecorderFor(const SimEntity* entity, int32_t firstSlot,
                                                                   const char* kind) {
    if (!recording_ || entity == nullptr || entity != recordedEntity_) return nullptr;
    // Tries the two slots of the pair in order. With firstSlot 2, the first call fills slot 2, the
    // second slot 3, and a third finds both taken, logs and returns null.
    for (int32_t slot = firstSlot; slot < firstSlot + 2; ++slot)
        if (recorders_[slot] == nullptr) return recorders_[slot] = std::make_shared<PathSearchRecorder>();
    WriteLogLine(LogChannel, fmt::format("The path search overlay records two {} searches per request; a further "
                                         "one runs unrecorded.",
                                         kind));
    return nullptr;
}

std::shared_ptr<PathSearchRecorder> PathSearchOverlay::GraphRecorderFor(const SimEntity* entity) {
    return RecorderFor(entity, 0, "block graph");
}

std::shared_ptr<PathSearchRecorder> PathSearchOverlay::CellRecorderFor(const SimEntity* entity) {
    return RecorderFor(entity, 2, "cell");
}

// The returned function shares ownership of the recorder, so it stays usable after BeginRequest
// has reset the slot. A null recorder gives a default-constructed observer.
SearchObserver PathSearchOverlay::Observing(std::shared_ptr<PathSearchRecorder> recorder) {
    if (recorder == nullptr) return {};
    return [recorder = std::move(recorder)](PackedCell from, PackedCell to, int32_t cost, int32_t estimate) {
        recorder->Add(from, to, cost, estimate);
    };
}

// The roles swap here: the query's sources are stored as the request's targets and its target as
// the start cell. A null mover becomes a null entity, which ends any running recording.
void PathSearchOverlay::BeginQuery(const MoverIdentity* entity, const std::vector<PackedCell>& sources,
                                   std::optional<PackedCell> target) {
    BeginRequest(entity != nullptr ? entity->Entity : nullptr, sources, target);
}

SearchObserver PathSearchOverlay::ObserverFor(const MoverIdentity* entity) {
    return Observing(CellRecorderFor(entity != nullptr ? entity->Entity : nullptr));
}

SearchObserver PathSearchOverlay::AbstractObserverFor(const MoverIdentity* entity) {
    return Observing(GraphRecorderFor(entity != nullptr ? entity->Entity : nullptr));
}

// Alpha, hue and saturation stay as they are, so a darkened line can still be matched to its
// slot's colour.
ArgbColor PathSearchOverlay::Darker(ArgbColor colour) {
    const HsvFloats hsv = ArgbColor::RgbToHsv(colour.R(), colour.G(), colour.B());
    return ArgbColor::FromAhsv(colour.A(), hsv.H, hsv.S, hsv.V * 0.7f);
}

RenderableList PathSearchOverlay::Items(const MapCellView& visibleCells) const {
    RenderableList items;
    if (!enabled_ || recordedEntity_ == nullptr) return items;
    const GridMap* map = world_.Map();
    if (map == nullptr) return items;

    for (PackedCell target : recordedTargets_) {
        const Int3Position from = map->CellCentre(target);
        // Without a start cell both ends are the target's centre, which leaves a line of zero
        // length there.
        const Int3Position to = startCell_ ? map->CellCentre(*startCell_) : from;
        items.push_back(std::make_shared<OutlinedLineItem>(from, to, 8.0f, 8.0f, config_.TargetColour));
    }

    auto centre = [&](PackedCell cell) {
        Int3Position p = map->CellCentre(cell);
        // LayerLift is added to Y: a centre at Y 5000 on a custom layer is drawn at 4648.
        return cell.Layer() != 0 ? p + Int3Offset(0, LayerLift, 0) : p;
    };
    auto colourOf = [&](int32_t slot, PackedCell cell) {
        const ArgbColor colour = config_.SearchColours[static_cast<std::size_t>(slot)];
        return cell.Layer() != 0 ? Darker(colour) : colour;
    };

    for (int32_t slot = 0; slot < SlotCount; ++slot) {
        const auto& recorder = recorders_[static_cast<std::size_t>(slot)];
        if (recorder == nullptr) continue;
        const SlotStyle& style = SlotStyles[static_cast<std::size_t>(slot)];
        // Slots 0 and 1 hold block-graph searches. Their steps skip the visibility test, since a
        // long one may cross the view with both ends outside it.
        const bool cellSearch = slot >= 2;
        for (const PathSearchRecorder::Record& r : recorder->Records()) {
            // One visible end is enough to keep a cell step, so lines run on to the edge of the
            // view.
            if (cellSearch && !IsVisible(*map, visibleCells, r.Cell) && !IsVisible(*map, visibleCells, r.From))
                continue;
            // The colour follows the cell reached, so a step from the ground onto a custom layer
            // is already dark.
            items.push_back(std::make_shared<OutlinedLineItem>(centre(r.From), centre(r.Cell), style.outer, style.inner,
                                                               colourOf(slot, r.Cell)));
        }
    }

    // Labels come in a second pass, after the lines of all slots, and leaving here still returns
    // those lines.
    if (!config_.ShowCostLabels || font_ == nullptr) return items;
    for (int32_t slot = 0; slot < SlotCount; ++slot) {
        const auto& recorder = recorders_[static_cast<std::size_t>(slot)];
        if (recorder == nullptr) continue;
        const SlotStyle& style = SlotStyles[static_cast<std::size_t>(slot)];
        for (const PathSearchRecorder::Record& r : recorder->Records()) {
            // Labels are tested by the reached cell alone, for both kinds of search, so a drawn
            // line can lack its label.
            if (!IsVisible(*map, visibleCells, r.Cell)) continue;
            // Display only: the sum may wrap like every cost sum of the searches.
            const int32_t sum = static_cast<int32_t>(static_cast<uint32_t>(r.Cost) + static_cast<uint32_t>(r.Estimate));
            // Cost 300 and estimate 120 read "300 | 120 | 420". The sum is formed unsigned because
            // signed overflow is undefined; 2147483647 and 1 show -2147483648.
            std::string text = fmt::format("{}{}{}{}{}", r.Cost, CostSeparator, r.Estimate, CostSeparator, sum);
            items.push_back(std::make_shared<WorldTextItem>(font_, FixedTextColours::Default(),
                                                            centre(r.Cell) + style.labelOffset, 0,
                                                            colourOf(slot, r.Cell), std::move(text)));
        }
    }
    return items;
}

// The viewport is asked for its cells only when there is something to draw; Items repeats the test
// because it can be called directly.
RenderableList PathSearchOverlay::OverlayRenderables(const SimEntity&, WorldRenderer& renderer) {
    if (!enabled_ || recordedEntity_ == nullptr) return {};
    return Items(renderer.Viewport().VisibleCells());
}

const TypeInfo& PathSearchOverlay::StaticType() {
    // Command handling isn't listed among the interfaces: WorldLoaded hands the overlay to the
    // registry itself.
    static const TypeInfo& info = TypeInfo::Describe<PathSearchOverlay>("PathSearchOverlay")
                                      .Interface<PathQueryObserver>()
                                      .Interface<OverlayProvider>()
                                      .Interface<WorldLoadedListener>();
    return info;
}

} // namespace Veltor::Common
