#pragma once

// A developer overlay of the world entity: while enabled (its text command
// toggles it) it records the last path request of a selected entity, with
// up to two block-graph searches and two cell searches that served it, and
// draws the request's targets joined to its start cell, each search's steps
// and, optionally, their costs. It only watches: nothing it does changes a
// search or the world.
//
// A request that asks for a third recorder of one kind gets none (its
// search runs unrecorded) and leaves one log line, so that a developer
// view can never make one machine's search fail.

#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/Tools/TextCommandRegistry.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathQueryObserver.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathSearchRecorder.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Veltor {
class SimEntity;
class SimulationWorld;
class MapCellView;
} // namespace Veltor

namespace Veltor::Common {

class PathSearchOverlayConfig;
class SpriteTextFace;
class TextFace;

class PathSearchOverlay final : public Object,
                                public PathQueryObserver,
                                public OverlayProvider,
                                public TextCommandHandler,
                                public WorldLoadedListener {
public:
    static constexpr std::string_view CommandName = "path-search-overlay";
    static constexpr std::string_view HelpText = "toggles the path search overlay";
    static constexpr std::string_view LogChannel = "debug";
    static constexpr std::string_view CostSeparator = " | ";
    static constexpr int32_t SlotCount = 4;
    // Custom-layer cells are drawn this far above the ground cells below.
    static constexpr int32_t LayerLift = -352;

    // font null: the renderer's font named by the configuration, when a
    // renderer is installed (KeyNotFoundError for a name it lacks); without
    // one no cost labels are drawn. The configuration and font must outlive
    // the overlay.
    PathSearchOverlay(const PathSearchOverlayConfig& config, SimulationWorld& world, const TextFace* font = nullptr);
    ~PathSearchOverlay() override;

    void WorldLoaded(SimulationWorld& world) override;
    void HandleCommand(std::string_view name, std::string_view arguments) override;

    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled) noexcept { enabled_ = enabled; }

    // Starts recording a request of entity (when enabled and selected).
    void BeginRequest(const SimEntity* entity, const std::vector<PackedCell>& targets,
                      std::optional<PackedCell> startCell);
    // The next free recorder of the block-graph pair (slots 1 and 2) or of
    // the cell pair (3 and 4); null unless entity's request is recorded.
    std::shared_ptr<PathSearchRecorder> GraphRecorderFor(const SimEntity* entity);
    std::shared_ptr<PathSearchRecorder> CellRecorderFor(const SimEntity* entity);

    const SimEntity* RecordedEntity() const noexcept { return recordedEntity_; }
    bool Recording() const noexcept { return recording_; }
    const std::shared_ptr<PathSearchRecorder>& Slot(int32_t index) const { return recorders_.at(index); }

    // The items of the recorded request; cells outside visibleCells get no
    // cell-search lines nor labels.
    RenderableList Items(const MapCellView& visibleCells) const;

    // PathQueryObserver.
    void BeginQuery(const MoverIdentity* entity, const std::vector<PackedCell>& sources,
                    std::optional<PackedCell> target) override;
    SearchObserver ObserverFor(const MoverIdentity* entity) override;
    SearchObserver AbstractObserverFor(const MoverIdentity* entity) override;

    // OverlayProvider: drawn whole, not by area.
    bool Partitioned() const override { return false; }
    RenderableList OverlayRenderables(const SimEntity& entity, WorldRenderer& renderer) override;

    // The colour with its HSV value multiplied by 0.7.
    static ArgbColor Darker(ArgbColor colour);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<PathSearchRecorder> RecorderFor(const SimEntity* entity, int32_t firstSlot, const char* kind);
    static SearchObserver Observing(std::shared_ptr<PathSearchRecorder> recorder);

    const PathSearchOverlayConfig& config_;
    SimulationWorld& world_;
    std::unique_ptr<SpriteTextFace> ownFont_;
    const TextFace* font_;
    const SimEntity* recordedEntity_ = nullptr;
    std::vector<PackedCell> recordedTargets_;
    std::array<std::shared_ptr<PathSearchRecorder>, SlotCount> recorders_;
    bool enabled_ = false;
    bool recording_ = false;
    std::optional<PackedCell> startCell_;
};

} // namespace Veltor::Common
