#include "Veltor.Game/Application/SuspendedInputHandler.h"

#include "Veltor.Game/Application/WidgetRootInput.h"

namespace Veltor {

void SuspendedInputHandler::OnMouseInput(const PointerInput& input) {
    if (input.Kind != PointerEventKind::Cancel) return;
    PointerInput copy = input;
    root_->HandleMouseInput(copy);
}

} // namespace Veltor
