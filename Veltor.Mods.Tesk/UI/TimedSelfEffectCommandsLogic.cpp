/*
 * Wires two optional buttons to the current selection and turns their clicks into commands or into
 * an input mode. Nothing about the selection or the mode is stored here: visibility, disabling,
 * highlight and clicks ask the world anew through Carriers and TargetModeOpen, so they follow a
 * change of selection or a mode that ended itself. Issuing commands and changing the mode go
 * through Unsynced; the phrases for an order follow after it.
 */
#include "Veltor.Mods.Tesk/UI/TimedSelfEffectCommandsLogic.h"

#include "Veltor.Game/Input/CurrentModifiers.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityPhraseHelpers.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/World/CommandInputMode.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"
#include "Veltor.Mods.Tesk/Rules/Combat/TimedSelfEffectComponent.h"
#include "Veltor.Mods.Tesk/UI/TimedSelfEffectCellMode.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Veltor::Tesk {

TimedSelfEffectCommandsLogic::TimedSelfEffectCommandsLogic(WidgetNode& widget, SimulationWorld& world)
    : world_(&world) {
    // The result is dropped: the call makes a world without a selection fail here, at
    // construction, not at the first Carriers call.
    Common::SelectionSet::OfWorld(world);
    if (auto* button = widget.FindDescendantAs<Common::ClickableControl>(InPlaceButtonId)) {
        Common::BindViewportOverlay(*button);
        // The button's own Visible flag still counts, so a hidden button stays hidden whatever is
        // selected. The closures keep plain pointers to this object and the button, so both must
        // live as long as the closures can be called.
        button->IsVisible = [this, button] { return button->Visible && !Carriers().empty(); };
        button->IsDisabled = [this] {
            // none_of is true for an empty list, so the button is also disabled when there is no
            // carrier at all.
            const std::vector<SimEntity*> carriers = Carriers();
            return std::none_of(carriers.begin(), carriers.end(),
                                [](const SimEntity* e) { return MaySetOffInPlace(*e); });
        };
        button->Activated = [this] { SetOffInPlace(HasModifier(CurrentModifiers(), ModifierKeys::Shift)); };
    }
    if (auto* button = widget.FindDescendantAs<Common::ClickableControl>(TargetedButtonId)) {
        Common::BindViewportOverlay(*button);
        button->IsVisible = [this, button] { return button->Visible && !Carriers().empty(); };
        button->IsDisabled = [this] {
            const std::vector<SimEntity*> carriers = Carriers();
            return std::none_of(carriers.begin(), carriers.end(),
                                [](const SimEntity* e) { return TimedSelfEffectCellMode::MayGo(*e); });
        };
        button->EmphasisCheck = [this] { return TargetModeOpen(); };
        button->Activated = [this] { ToggleTargetMode(); };
    }
}

template <class F>
void TimedSelfEffectCommandsLogic::Unsynced(F&& f) {
    // The hold is taken before the region starts and is released only after Run has returned, at
    // the end of this scope.
    SimulationWorld::InputModeHold hold(*world_);
    UnsyncedRegion::Run(world_, std::forward<F>(f));
}

std::vector<SimEntity*> TimedSelfEffectCommandsLogic::Carriers() const {
    std::vector<SimEntity*> carriers;
    const ParticipantObject* local = world_->LocalParticipant();
    if (local == nullptr) return carriers;
    for (SimEntity* entity : Common::SelectionSet::OfWorld(*world_).Selected()) {
        if (entity == nullptr || entity->Owner() != local || !entity->InWorld() || entity->IsDead()) continue;
        if (entity->GetOrDefault<TimedSelfEffectComponent>() != nullptr) carriers.push_back(entity);
    }
    return carriers;
}

// No mover is asked for, unlike in TimedSelfEffectCellMode::MayGo: an entity that cannot drive may
// still set its effect off where it stands, so this button can be enabled while the targeted one
// is disabled.
bool TimedSelfEffectCommandsLogic::MaySetOffInPlace(const SimEntity& entity) {
    const TimedSelfEffectComponent* effect = entity.GetOrDefault<TimedSelfEffectComponent>();
    return effect != nullptr && !effect->IsDisabled() && !effect->Used() && entity.InWorld() && !entity.IsDead();
}

void TimedSelfEffectCommandsLogic::SetOffInPlace(bool queued) {
    // The records are all built before the first is issued, so what one command changes cannot
    // alter which carriers take part. They then stay in place for the phrases, which read them by
    // pointer.
    std::vector<CommandRecord> commands;
    for (SimEntity* entity : Carriers())
        if (MaySetOffInPlace(*entity))
            commands.push_back(CommandRecord::CreateBasic(std::string(TimedSelfEffectComponent::InPlaceCommand),
                                                          entity->shared_from_this(), queued));
    if (commands.empty()) return;
    Unsynced([&] {
        for (const CommandRecord& command : commands) world_->IssueCommand(command);
    });
    std::vector<const CommandRecord*> batch;
    for (const CommandRecord& command : commands) batch.push_back(&command);
    EntityPhraseHelpers::PlayForOrders(batch);
}

bool TimedSelfEffectCommandsLogic::TargetModeOpen() const {
    return TypeCast<TimedSelfEffectCellMode>(world_->InputMode()) != nullptr;
}

void TimedSelfEffectCommandsLogic::ToggleTargetMode() {
    if (TargetModeOpen()) {
        Unsynced([&] { Common::CommandInputMode::CancelWorldInputMode(*world_); });
        return;
    }
    TimedSelfEffectCellMode::Subjects subjects;
    for (SimEntity* entity : Carriers())
        if (TimedSelfEffectCellMode::MayGo(*entity)) subjects.push_back(entity->shared_from_this());
    // The mode's constructor throws for an empty list, so a click with no carrier able to go ends
    // here.
    if (subjects.empty()) return;
    Unsynced([&] { world_->SetInputMode(std::make_unique<TimedSelfEffectCellMode>(std::move(subjects))); });
}

const TypeInfo& TimedSelfEffectCommandsLogic::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TimedSelfEffectCommandsLogic>("TimedSelfEffectCommandsLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument}, &TimedSelfEffectCommandsLogic::Create);
    return info;
}

} // namespace Veltor::Tesk
