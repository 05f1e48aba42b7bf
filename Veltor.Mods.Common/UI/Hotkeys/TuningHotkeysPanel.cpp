/*
 * Lets keys switch a tuning target on and off and step its two parameters up or down. The
 * constructor finds the target on the world entity, resolves the bindings named in the logic
 * settings and registers a handler with the key listener. The handler reaches the panel through a
 * shared anchor that the destructor clears. HandleKey then writes to the target and marks it as
 * changed.
 */
#include "Veltor.Mods.Common/UI/Hotkeys/TuningHotkeysPanel.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/Tools/TuningTarget.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"

#include <fmt/format.h>

#include <string>

namespace Veltor::Common {

namespace TuningHotkeysPanelDetail {

// Null when there is no world entity or it carries no tuning target; the panel is still built, but
// its keys then do nothing.
TuningTarget* FindTarget(SimulationWorld& world) {
    SimEntity* entity = world.WorldEntity();
    return entity != nullptr ? entity->GetOrDefault<TuningTarget>() : nullptr;
}

} // namespace TuningHotkeysPanelDetail

TuningHotkeysPanel::TuningHotkeysPanel(WidgetNode& widget, SimulationWorld& world, const KeyBindingLookup* bindings,
                                       const WidgetLogicSettings* arguments)
    : target_(TuningHotkeysPanelDetail::FindTarget(world)), anchor_(std::make_shared<TuningHotkeysPanel*>(this)) {
    // The order must match the Slot values, because the index into this list is also the index
    // into hotkeys_.
    static constexpr std::array<std::string_view, SlotCount> names = {ToggleKey, FirstUpKey, FirstDownKey, SecondUpKey,
                                                                      SecondDownKey};
    if (arguments != nullptr) {
        for (std::size_t slot = 0; slot < names.size(); ++slot) {
            const TextNode* named = arguments->Find(std::string(names[slot]));
            // A slot without an argument keeps its default chord.
            if (named == nullptr) continue;
            // Missing bindings matter only once an argument names one. The throw comes before the
            // handler is added, so a failed construction leaves none behind.
            if (bindings == nullptr)
                throw NullReferenceError(fmt::format(
                    "The tuning hotkey argument '{}' names a binding, and there are no key bindings.", names[slot]));
            hotkeys_[slot] = bindings->Get(named->Value().View());
        }
    }
    // The handler holds its own share of the anchor, so it can still test the pointer after the
    // panel is gone and then returns false.
    RequiredWidget<KeyHandlerListControl>(widget, KeyListenerId, "The tuning hotkeys panel")
        .AddHandler([anchor = anchor_](const KeyboardInput& input) {
            return *anchor != nullptr && (*anchor)->HandleKey(input);
        });
}

TuningHotkeysPanel::~TuningHotkeysPanel() { *anchor_ = nullptr; }

std::unique_ptr<TuningHotkeysPanel>
TuningHotkeysPanel::Create(WidgetNode& widget, SimulationWorld& world,
                           const std::shared_ptr<const WidgetLogicSettings>& arguments) {
    const std::shared_ptr<const KeyBindingLookup> bindings = KeyBindingLookup::Current();
    return std::make_unique<TuningHotkeysPanel>(widget, world, bindings.get(), arguments.get());
}

bool TuningHotkeysPanel::HandleKey(const KeyboardInput& input) {
    // A release would undo the press's toggle, and step twice.
    if (target_ == nullptr || input.Kind != KeyInputKind::Down) return false;
    // The validity test keeps a slot that was never bound from matching.
    auto matches = [this, &input](Slot slot) {
        const KeyChordRef& hotkey = hotkeys_[slot];
        return hotkey.GetValue().IsValid() && hotkey.IsActivatedBy(input);
    };
    TuningTarget& target = *target_;
    // Tested before the enabled check, as this key must work while the target is off; it also wins
    // over a step bound to the same key.
    if (matches(Toggle)) {
        target.Enabled = !target.Enabled;
        target.Changed = true;
        return true;
    }
    // The step keys act only on an enabled target, and are otherwise left for other handlers.
    if (!target.Enabled) return false;
    // This order decides what a key bound to two of them does.
    if (matches(SecondDown)) {
        // A key bound to both SecondDown and FirstUp lowers the second parameter and leaves the
        // first as it is.
        target.SecondParameter -= SecondStep;
    } else if (matches(SecondUp)) {
        target.SecondParameter += SecondStep;
    } else if (matches(FirstUp)) {
        target.FirstParameter += FirstStep;
    } else if (matches(FirstDown)) {
        target.FirstParameter -= FirstStep;
    } else {
        return false;
    }
    // Reached only after a step, so an unmatched key does not mark the target.
    target.Changed = true;
    return true;
}

const TypeInfo& TuningHotkeysPanel::StaticType() {
    // The three keys follow the order of Create's parameters: widget, world, settings.
    static const TypeInfo& info = TypeInfo::Describe<TuningHotkeysPanel>("TuningHotkeysPanel")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, WorldArgument, WidgetArgKeys::LogicSettings},
                                                   &TuningHotkeysPanel::Create);
    return info;
}

} // namespace Veltor::Common
