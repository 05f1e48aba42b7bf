#include "Veltor.Game/Input/SuspendedInputHandler.h"

#include "Veltor.Game/Input/WidgetRootInput.h"

namespace Veltor {

void SuspendedInputHandler::OnMouseInput(const PointerInput& input) {
    if (input.Kind != PointerEventKind::Cancel) return;
    PointerInput copy = input;
    root_->HandleMouseInput(copy);
}

} // namespace Veltor
