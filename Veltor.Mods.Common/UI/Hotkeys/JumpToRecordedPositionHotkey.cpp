/*
 * Moves the view to a recorded position when its key is pressed. The base class resolves the
 * binding and attaches the handler during construction; this class then stores the viewport and
 * the recorder, which it looks up once. The position itself is read anew on each press, so the
 * latest recorded one is used.
 */
#include "Veltor.Mods.Common/UI/Hotkeys/JumpToRecordedPositionHotkey.h"

#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/RecordedPositionSource.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyMemberType.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyQueries.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

namespace Veltor::Common {

// The world entity and its recorder must exist by now, since a null recorder_ is never looked up
// again. The renderer's viewport and the recorder are borrowed and have to outlive this object.
JumpToRecordedPositionHotkey::JumpToRecordedPositionHotkey(WidgetNode& widget, SimulationWorld& world,
                                                           WorldRenderer& renderer,
                                                           const WidgetLogicSettings* arguments,
                                                           const KeyBindingLookup* bindings)
    : HotkeyLogicBase(widget, bindings, ArgumentName, HotkeyIds::Listener, arguments), viewport_(&renderer.Viewport()),
      recorder_(world.WorldEntity() != nullptr ? world.WorldEntity()->GetOrDefault<RecordedPositionSource>()
                                               : nullptr) {}

std::unique_ptr<JumpToRecordedPositionHotkey>
JumpToRecordedPositionHotkey::Create(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                                     const std::shared_ptr<const WidgetLogicSettings>& arguments) {
    return CreateHotkeyMember<JumpToRecordedPositionHotkey>(widget, world, renderer, arguments);
}

bool JumpToRecordedPositionHotkey::OnHotkeyActivated(const KeyboardInput&) {
    // Without a recorder or a recorded position the view stays put, yet the key still counts as
    // handled, because the base hands this answer to the listener.
    if (recorder_ != nullptr && recorder_->HasRecordedPosition()) viewport_->CentreOn(recorder_->RecordedPosition());
    return true;
}

const TypeInfo& JumpToRecordedPositionHotkey::StaticType() {
    static const TypeInfo& info = DescribeHotkeyMember<JumpToRecordedPositionHotkey>("JumpToRecordedPositionHotkey");
    return info;
}

} // namespace Veltor::Common
