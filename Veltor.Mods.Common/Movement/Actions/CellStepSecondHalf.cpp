/*
 * Closes a ground step by handing its leftover progress to the move action, and queues nothing
 * itself.
 */
#include "Veltor.Mods.Common/Movement/Actions/CellStepSecondHalf.h"

#include "Veltor.Mods.Common/Movement/Actions/GroundMoveAction.h"

namespace Veltor::Common {

const TypeInfo& CellStepSecondHalf::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CellStepSecondHalf>("CellStepSecondHalf").Base<CellStepHalf>();
    return info;
}

void CellStepSecondHalf::Completed(SimEntity&, const std::shared_ptr<GroundMoveAction>& move) {
    // Never negative: progress 530 over 512 leaves 18.
    move->CarriedProgress = progress_ - distance_;
}

} // namespace Veltor::Common
