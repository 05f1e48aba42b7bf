/*
 * Gathers the entities that take part in one band and turns them into commands once the end cell
 * is known. The constructor joins the first entity through AddSubject, so it passes the same
 * duplicate check as later ones. BandCommands aims each record at the end cell and packs the
 * shared start cell into its extra data, where CellTargetCommand::OnCommand reads it back.
 */
#include "Veltor.Mods.Common/Commands/BandPlacementMode.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Mods.Common/Commands/CellTargetCommand.h"

namespace Veltor::Common {

BandPlacementMode::BandPlacementMode(SimEntity& subject, PackedCell startCell, bool queued, std::string cursor,
                                     std::array<std::string, 3> overlayImages)
    : startCell_(startCell), queued_(queued), cursor_(std::move(cursor)), overlayImages_(std::move(overlayImages)) {
    AddSubject(subject);
}

void BandPlacementMode::AddSubject(SimEntity& subject) {
    for (const std::weak_ptr<SimEntity>& joined : subjects_)
        if (joined.lock().get() == &subject) return;
    subjects_.push_back(subject.weak_from_this());
}

std::vector<CommandRecord> BandPlacementMode::BandCommands(const GridMap& map, PackedCell endCell) const {
    std::vector<CommandRecord> commands;
    for (const std::weak_ptr<SimEntity>& joined : subjects_) {
        std::shared_ptr<SimEntity> subject = joined.lock();
        // An entity that is gone or outside the world is skipped but stays in subjects_, so a
        // later call can include it again.
        if (subject == nullptr || !subject->InWorld()) continue;
        CommandRecord command = CommandRecord::CreateWithTarget(std::string(CellTargetCommand::BandCommand), subject,
                                                                CommandTarget::Cell(map, endCell, 0), queued_);
        command.SetExtraData(static_cast<uint32_t>(startCell_.Bits()));
        commands.push_back(std::move(command));
    }
    return commands;
}

const TypeInfo& BandPlacementMode::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<BandPlacementMode>("BandPlacementMode").Interface<WorldInputMode>();
    return info;
}

} // namespace Veltor::Common
