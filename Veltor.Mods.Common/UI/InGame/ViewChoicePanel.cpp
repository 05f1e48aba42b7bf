/*
 * Lets two choice buttons write the followed source and the mode straight into the world's view
 * service. The constructor gathers service, sources and buttons into a shared state, then installs
 * callbacks that own that state and not the panel object. A press opens a list built from the
 * state; each row reads the service to know whether it is the chosen one and writes to it when
 * picked. The service is therefore the one place where the choice is kept.
 */
#include "Veltor.Mods.Common/UI/InGame/ViewChoicePanel.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/Tools/ViewOverlaySource.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/World/WorldViewService.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

// Fails while the panel is being built, because the later steps use the button pointers without a
// null test.
ChoiceButtonControl& RequireViewButton(WidgetNode& widget, std::string_view id) {
    auto* button = widget.GetById<ChoiceButtonControl>(id);
    if (button == nullptr) throw NullReferenceError(fmt::format("The view choice panel has no button '{}'.", id));
    return *button;
}

// The caption is moved into the callback, which is asked for the text after this call has returned
// and so needs its own copy.
void SetRowCaption(ListRowControl& row, std::string caption) {
    auto* label = row.GetById<TextLabelControl>(ViewChoicePanel::RowLabelId);
    if (label == nullptr)
        throw NullReferenceError(
            fmt::format("The view choice list's row has no label '{}'.", ViewChoicePanel::RowLabelId));
    label->TextSource = [caption = std::move(caption)]() -> std::optional<std::string> { return caption; };
}

} // namespace

ViewChoicePanel::ViewChoicePanel(WidgetNode& widget, SimulationWorld& world) {
    // A world without a world entity and an entity without the service end in the same error. Past
    // that check the world entity is known to exist, which the source lookup below relies on.
    WorldViewService* service =
        world.WorldEntity() != nullptr ? world.WorldEntity()->GetOrDefault<WorldViewService>() : nullptr;
    if (service == nullptr) throw NullReferenceError("The view choice panel needs the world's view service.");
    state_ = std::make_shared<State>();
    state_->Service = service;
    // The sources are gathered once; opening the list later shows this same set.
    state_->Sources = SourceOptions(*world.WorldEntity());
    state_->SourceButton = &RequireViewButton(widget, SourceButtonId);
    state_->ModeButton = &RequireViewButton(widget, ModeButtonId);

    // Comes last, since the installation reads the service and both buttons from the state.
    Install(widget, state_);
}

// Needs a state whose service and buttons are set. The handlers own the state, while the state
// holds the buttons by bare pointer; if it owned them, a button and its state would keep each
// other alive.
void ViewChoicePanel::Install(WidgetNode& widget, const std::shared_ptr<State>& state) {
    WorldViewService* service = state->Service;
    widget.IsVisible = [service] { return service->Enabled; };
    state->SourceButton->PressStarted = [state](const PointerInput&) { OpenSourceList(state); };
    state->ModeButton->PressStarted = [state](const PointerInput&) { OpenModeList(state); };
}

// Leaves the handlers installed: they hold the state themselves and do not refer to this object.
ViewChoicePanel::~ViewChoicePanel() = default;

// Collects the addresses of the entity's sources and leaves the order to the other overload. The
// addresses are good only while the sources exist.
std::vector<const ViewOverlaySource*> ViewChoicePanel::SourceOptions(const SimEntity& worldEntity) {
    std::vector<const ViewOverlaySource*> sources;
    for (const ViewOverlaySource& source : worldEntity.All<ViewOverlaySource>()) sources.push_back(&source);
    return SourceOptions(std::move(sources));
}

std::vector<const ViewOverlaySource*> ViewChoicePanel::SourceOptions(std::vector<const ViewOverlaySource*> sources) {
    // Names compare character by character, so capitals come before small letters, and sources of
    // the same name keep the order they came in. The entries are dereferenced here, so the list
    // passed in must hold no null.
    std::stable_sort(sources.begin(), sources.end(), [](const ViewOverlaySource* a, const ViewOverlaySource* b) {
        return a->OverlaySourceName() < b->OverlaySourceName();
    });
    // The null entry stands for "no source" and is added after the sort, which could not compare
    // it. Sources b and a give null, a, b; no sources at all still give one option.
    std::vector<const ViewOverlaySource*> options{nullptr};
    options.insert(options.end(), sources.begin(), sources.end());
    return options;
}

void ViewChoicePanel::OpenSourceList(const std::shared_ptr<State>& state) {
    // The null option has a row too: two sources make three rows, 90 high.
    const int32_t height = static_cast<int32_t>(state->Sources.size()) * RowHeight;
    state->SourceButton->ShowOptions<const ViewOverlaySource*>(
        ListTemplateId, height, state->Sources,
        [state](const ViewOverlaySource* const& option, const WidgetNode& rowTemplate) {
            return std::shared_ptr<WidgetNode>(SourceRow(state, option, rowTemplate));
        });
}

void ViewChoicePanel::OpenModeList(const std::shared_ptr<State>& state) {
    // Copied from the fixed array into a vector to be passed as the options; the two modes make a
    // list 60 high.
    const std::vector<int32_t> modes(state->Modes.begin(), state->Modes.end());
    const int32_t height = static_cast<int32_t>(modes.size()) * RowHeight;
    state->ModeButton->ShowOptions<int32_t>(ListTemplateId, height, modes,
                                            [state](const int32_t& mode, const WidgetNode& rowTemplate) {
                                                return std::shared_ptr<WidgetNode>(ModeRow(state, mode, rowTemplate));
                                            });
}

std::shared_ptr<ListRowControl> ViewChoicePanel::SourceRow(const std::shared_ptr<State>& state,
                                                           const ViewOverlaySource* option,
                                                           const WidgetNode& rowTemplate) {
    // The first callback tells whether the row is the chosen one, the second makes it so. Both
    // compare or store the bare pointer, so the null option is marked while nothing is followed,
    // and picking it stops the following.
    auto row = ListRowControl::FromTemplate(
        &rowTemplate, [state, option] { return state->Service->FollowedComponent == option; },
        [state, option] { state->Service->FollowedComponent = option; });
    // The null option has no source to ask for a name, so it takes the fixed text.
    SetRowCaption(*row, option != nullptr ? option->OverlaySourceName() : std::string(NoSourceText));
    return row;
}

std::shared_ptr<ListRowControl> ViewChoicePanel::ModeRow(const std::shared_ptr<State>& state, int32_t mode,
                                                         const WidgetNode& rowTemplate) {
    // Works like a source row, with the mode number in place of the pointer. The row asks the
    // service each time, so a mode set elsewhere is marked as well.
    auto row = ListRowControl::FromTemplate(
        &rowTemplate, [state, mode] { return state->Service->ViewMode == mode; },
        [state, mode] { state->Service->ViewMode = mode; });
    SetRowCaption(*row, ModeName(mode));
    return row;
}

// Numbers without a name are shown as digits: 1 gives "Alternate", 2 gives "2" and -1 gives "-1".
// The lower bound is tested before the cast, which would turn a negative mode into a huge index.
std::string ViewChoicePanel::ModeName(int32_t mode) {
    if (mode >= 0 && mode < static_cast<int32_t>(ModeNames.size()))
        return std::string(ModeNames[static_cast<std::size_t>(mode)]);
    return fmt::format("{}", mode);
}

const TypeInfo& ViewChoicePanel::StaticType() {
    // Registered under a name that differs from the class name, so a lookup by name has to use the
    // string given here. The description is made once, at the first call.
    static const TypeInfo& info = TypeInfo::Describe<ViewChoicePanel>("ViewChoicePanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, WorldArgument}, &ViewChoicePanel::Create);
    return info;
}

} // namespace Veltor::Common
