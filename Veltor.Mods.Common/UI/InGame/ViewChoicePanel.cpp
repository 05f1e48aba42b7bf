#include "Veltor.Mods.Common/UI/InGame/ViewChoicePanel.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/UI/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/ListRowControl.h"
#include "Veltor.Mods.Common/UI/TextLabelControl.h"
#include "Veltor.Mods.Common/World/WorldViewService.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

ChoiceButtonControl& RequireViewButton(WidgetNode& widget, std::string_view id) {
    auto* button = widget.GetById<ChoiceButtonControl>(id);
    if (button == nullptr) throw NullReferenceError(fmt::format("The view choice panel has no button '{}'.", id));
    return *button;
}

void SetRowCaption(ListRowControl& row, std::string caption) {
    if (auto* label = row.GetById<TextLabelControl>(ViewChoicePanel::RowLabelId))
        label->TextSource = [caption = std::move(caption)]() -> std::optional<std::string> { return caption; };
}

} // namespace

ViewChoicePanel::ViewChoicePanel(WidgetNode& widget, SimulationWorld& world) {
    ChoiceButtonControl& participants = RequireViewButton(widget, ParticipantButtonId);
    ChoiceButtonControl& modes = RequireViewButton(widget, ModeButtonId);
    WorldViewService* service =
        world.WorldEntity() != nullptr ? world.WorldEntity()->GetOrDefault<WorldViewService>() : nullptr;
    if (service == nullptr) {
        widget.IsVisible = [] { return false; };
        return;
    }
    state_ = std::make_shared<State>();
    state_->Service = service;
    state_->ParticipantButton = &participants;
    state_->ModeButton = &modes;
    state_->Participants = ParticipantOptions(world);

    Install(widget, state_);
}

void ViewChoicePanel::Install(WidgetNode& widget, const std::shared_ptr<State>& state) {
    WorldViewService* service = state->Service;
    widget.IsVisible = [service] { return service->Enabled; };
    state->ParticipantButton->PressStarted = [state](const PointerInput&) { OpenParticipantList(state); };
    state->ModeButton->PressStarted = [state](const PointerInput&) { OpenModeList(state); };
}

ViewChoicePanel::~ViewChoicePanel() = default;

std::vector<ParticipantObject*> ViewChoicePanel::ParticipantOptions(const SimulationWorld& world) {
    std::vector<ParticipantObject*> named(world.Participants().begin(), world.Participants().end());
    std::stable_sort(named.begin(), named.end(), [](const ParticipantObject* a, const ParticipantObject* b) {
        return a->PlayerName() < b->PlayerName();
    });
    std::vector<ParticipantObject*> options{nullptr};
    options.insert(options.end(), named.begin(), named.end());
    return options;
}

void ViewChoicePanel::OpenParticipantList(const std::shared_ptr<State>& state) {
    const int32_t height = static_cast<int32_t>(state->Participants.size()) * RowHeight;
    state->ParticipantButton->ShowOptions<ParticipantObject*>(
        ListTemplateId, height, state->Participants,
        [state](ParticipantObject* const& option, const WidgetNode& rowTemplate) {
            return std::shared_ptr<WidgetNode>(ParticipantRow(state, option, rowTemplate));
        });
}

void ViewChoicePanel::OpenModeList(const std::shared_ptr<State>& state) {
    const std::vector<int32_t> modes(state->Modes.begin(), state->Modes.end());
    const int32_t height = static_cast<int32_t>(modes.size()) * RowHeight;
    state->ModeButton->ShowOptions<int32_t>(ListTemplateId, height, modes,
                                            [state](const int32_t& mode, const WidgetNode& rowTemplate) {
                                                return std::shared_ptr<WidgetNode>(ModeRow(state, mode, rowTemplate));
                                            });
}

std::shared_ptr<ListRowControl> ViewChoicePanel::ParticipantRow(const std::shared_ptr<State>& state,
                                                                ParticipantObject* option,
                                                                const WidgetNode& rowTemplate) {
    auto row = ListRowControl::FromTemplate(
        &rowTemplate, [state, option] { return state->Service->ChosenParticipant == option; },
        [state, option] { state->Service->ChosenParticipant = option; });
    SetRowCaption(*row, option != nullptr ? option->PlayerName() : std::string(NoParticipantText));
    return row;
}

std::shared_ptr<ListRowControl> ViewChoicePanel::ModeRow(const std::shared_ptr<State>& state, int32_t mode,
                                                         const WidgetNode& rowTemplate) {
    auto row = ListRowControl::FromTemplate(
        &rowTemplate, [state, mode] { return state->Service->ViewMode == mode; },
        [state, mode] { state->Service->ViewMode = mode; });
    SetRowCaption(*row, ModeName(mode));
    return row;
}

std::string ViewChoicePanel::ModeName(int32_t mode) {
    if (mode >= 0 && mode < static_cast<int32_t>(ModeNames.size()))
        return std::string(ModeNames[static_cast<std::size_t>(mode)]);
    return fmt::format("{}", mode);
}

const TypeInfo& ViewChoicePanel::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ViewChoicePanel>("ViewChoicePanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, WorldArgument}, &ViewChoicePanel::Create);
    return info;
}

} // namespace Veltor::Common
