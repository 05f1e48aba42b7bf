#pragma once

// The gathering point of a structure (see GatheringPointConfig).
//
// Commands come from peers: ResolveCommand takes any name and target and
// acts only on its own two, and only on a target valid for the owner.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/PathIndicatorSource.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"
#include "Veltor.Mods.Common/Production/GatheringPointConfig.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class CommandRecord;
class GridMap;
class CommandTarget;
}

namespace Veltor::Common {

class GatheringPoint final : public Object,
                             public CommandReceiver,
                             public CommandIssuer,
                             public PathIndicatorSource,
                             public CreatedListener,
                             public AddedToWorldListener,
                             public OwnerChangedListener {
public:
    static constexpr std::string_view SetCommand = "SetGatheringPoint";
    static constexpr std::string_view StopCommand = "Stop";
    static constexpr std::string_view NotificationChannel = "Speech";

    explicit GatheringPoint(const GatheringPointConfig* config);

    const GatheringPointConfig& Config() const noexcept { return *config_; }
    const std::vector<PackedCell>& Path() const noexcept { return path_; }
    const std::string& PaletteName() const noexcept { return paletteName_; }
    void SetPaletteName(std::string name) { paletteName_ = std::move(name); }

    // Sets the path and the palette of the indicator.
    void Created(SimEntity& entity) override;
    // The structure's cell plus each configured offset, in order. A cell
    // that falls outside the map (a structure by its edge) takes the offset
    // turned back on the axis that left the map, to the structure's other
    // side, and is then held inside the map: units are never sent off it.
    void ResetPath(SimEntity& entity);
    // The cell at the offset from the location kept inside the map, as
    // ResetPath takes it; the plain sum without a map.
    static PackedCell DefaultCell(const GridMap* map, PackedCell location, CellOffset offset);
    // A path set from outside the commands (a map script's).
    void ReplacePath(std::vector<PackedCell> path) { path_ = std::move(path); }
    // At the end of the frame the indicator joins the world's effects (it
    // leaves by itself with the entity); it has marker animations only in
    // a world that shows sprites.
    void AddedToWorld(SimEntity& entity) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;

    // IssueCommand gives the set command for the target when the rule is
    // the set command's (none for another), after the owner was given the
    // set sound and notice. The record is silent; its extra data is 1 when
    // the rule is a GatheringPointTargeter that chose to force it.
    // The rules of CommandTargeters come lazily; the command has no voice of
    // its own.
    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity&, const CommandRecord&) const override {
        return std::nullopt;
    }
    void OnCommand(SimEntity& entity, const CommandRecord& command) override { ReceiveCommand(entity, command); }
    // Stop clears the path; set appends the target's cell (after clearing
    // the path unless queued).
    void ResolveCommand(SimEntity& entity, const CommandRecord& command);
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { ResolveCommand(entity, command); }
    // A set command created as forced.
    static bool IsForcedCommand(const CommandRecord& command);

    // One targeter of the set command.
    std::vector<std::shared_ptr<CommandTargetRule>> CommandTargeters() const;

    std::vector<PackedCell> IndicatedPath() const override { return path_; }
    const PathIndicatorLook& IndicatorLook() const override { return look_; }
    std::string MarkerPalette() const override { return paletteName_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void TakePalette(const ParticipantObject* owner);

    const GatheringPointConfig* config_;
    std::vector<PackedCell> path_;
    std::string paletteName_;
    PathIndicatorLook look_;
};

} // namespace Veltor::Common
