#include "Veltor.Mods.Common/Commands/Transforms/CommandTargetAction.h"

namespace Veltor::Common {

CommandRecord CommandTargetAction::AsQueuedCommand(std::shared_ptr<SimEntity> subject) const {
    return CommandRecord::CreateWithTarget(commandName_, std::move(subject), target_, true);
}

Generator<TargetLineNode> CommandTargetAction::GetTargetLines(const SimEntity&) const {
    if (!lineColor_.has_value()) co_return;
    // A named value: g++ 12 destroys a braced temporary of a co_yield twice.
    TargetLineNode line{target_, *lineColor_};
    co_yield line;
}

const TypeInfo& CommandTargetAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CommandTargetAction>("CommandTargetAction").Base<EntityAction>();
    return info;
}

} // namespace Veltor::Common
