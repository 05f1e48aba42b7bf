/*
 * Ends a ground step by setting the mover's location to its to-cell; the null result means that
 * Tick queues nothing behind this half.
 */
#include "Veltor.Mods.Common/Movement/Ground/CellStepSecondHalf.h"

#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

namespace Veltor::Common {

const TypeInfo& CellStepSecondHalf::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellStepSecondHalf>("CellStepSecondHalf").Base<CellStepHalf>();
    return info;
}

std::shared_ptr<EntityAction> CellStepSecondHalf::OnArrived(SimEntity&, GroundMover& mover,
                                                            const std::shared_ptr<GroundMoveAction>& move) {
    mover.SetLocation(mover.ToCell(), GroundMover::KeepSlot);
    // Progress of 530 on a length of 512 leaves 18 to carry.
    move->CarriedProgress = progress_ - Length();
    return nullptr;
}

} // namespace Veltor::Common
