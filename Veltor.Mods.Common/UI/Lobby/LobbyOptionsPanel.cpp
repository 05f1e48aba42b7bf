/*
 * Fills the options page with rows cloned from two templates and binds their controls to the
 * session's option state. The constructor takes hold of the templates and calls Rebuild, which
 * empties the container, lays out the on/off options first and the others below them, then sets
 * the scroll height. Tick compares the lobby's map with the one last taken and queues the switch.
 * The bound controls reach the session through the shared access record, which carries the manager
 * and the lock test and is held by their closures as well as by the panel.
 */
#include "Veltor.Mods.Common/UI/Lobby/LobbyOptionsPanel.h"

#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Session/BooleanLobbyOption.h"
#include "Veltor.Game/Session/LobbyOption.h"
#include "Veltor.Game/Session/LobbyOptionState.h"
#include "Veltor.Game/Session/SessionGlobalSettings.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyContent.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyOptionCallbacks.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <utility>

namespace Veltor::Common {

namespace LobbyOptionsPanelDetail {

using OptionPointer = LobbyOptionsPanel::OptionPointer;

// Replaces the template's visibility test on controls that receive an option; spare controls of a
// last row keep whatever the template gave them.
bool AlwaysShown() { return true; }

// Fetches the record anew at each call. Its address is part of the check box's cache key, so a
// stored pointer would hide the arrival of a new session state.
const LobbyOptionState* StateOf(const LobbyOption& option, const LobbyOptionsAccess& access) {
    const FrameCommandManager* manager = access.Manager ? access.Manager() : nullptr;
    if (manager == nullptr || manager->Session() == nullptr) return nullptr;
    return LobbyOptionCallbacks::OptionStateOf(option, manager->Session()->GlobalSettings);
}

void SetTooltip(ClickableControl& control, const LobbyOption& option) {
    // Without a description both hint sources stay as the template left them.
    if (!option.Description()) return;
    auto [title, text] = LobbyHelpers::SplitAtFirst(option.Description(), LobbyOptionsPanel::DescriptionSeparator);
    // Both parts are copied into the closures, because the bindings end with this function while
    // the control lives on.
    control.HintTextSource = [title = title] { return title; };
    control.HintDetailSource = [text = text] { return text; };
}

// A clone of the template under the rows so far; its controls of exactly
// the class go to the queue in child order.
template <class T>
void AddRow(WidgetNode& container, const WidgetNode& rowTemplate, std::deque<std::shared_ptr<T>>& free) {
    std::shared_ptr<WidgetNode> row = rowTemplate.Clone();
    // The container's height doubles as the position of the next row, which is why Rebuild resets
    // it to 0. With rows 30 high, the third lands at Y 60 and leaves the height at 90.
    row->Bounds.Y = container.Bounds.Height;
    container.Bounds.Height += row->Bounds.Height;
    // Direct children only are looked at, and the static cast relies on the type match. A control
    // of a derived class, or one nested deeper in the row, is not queued.
    for (const std::shared_ptr<WidgetNode>& child : row->Children())
        if (&child->Type() == &T::StaticType()) free.push_back(std::static_pointer_cast<T>(child));
    container.AddChild(row);
    // The template was laid out for the window the lobby opened in.
    row->FollowWindowSize();
}

void BindCheckBox(ToggleBoxControl& box, const OptionPointer& option,
                  const std::shared_ptr<LobbyOptionsAccess>& access) {
    // The name is fixed when the box is bound, unlike the checked and disabled tests, which follow
    // the session.
    box.LabelTextSource = [name = option->Name()]() -> std::optional<std::string> { return name; };
    SetTooltip(box, *option);
    box.IsVisible = &AlwaysShown;
    // Keyed on the option's record and value: a new session state, or the
    // host's answer, drops the prediction of a click.
    using CheckKey = std::pair<const LobbyOptionState*, std::optional<std::string>>;
    // One cache serves both the checked test and the click action, so that the state predicted by
    // a click is the state the box then shows. An option without a record reads as unchecked.
    auto checked = std::make_shared<LastResultCache<CheckKey, bool>>(
        [](const CheckKey& key) { return key.first != nullptr && key.first->IsEnabled(); });
    auto keyOf = [option, access] {
        const LobbyOptionState* state = StateOf(*option, *access);
        // The value stands in the key beside the address because a record changed in place would
        // keep its address.
        return CheckKey{state, state != nullptr ? state->Value : std::nullopt};
    };
    box.CheckedSource = [checked, keyOf] { return checked->Get(keyOf()); };
    box.IsDisabled = [option, access] {
        if (access->OptionsLocked && access->OptionsLocked()) return true;
        const LobbyOptionState* state = StateOf(*option, *access);
        return state != nullptr && state->Locked;
    };
    box.SetClickAction([checked, keyOf, option, access] {
        // The reverse of what the box shows is sent, a prediction included: two quick clicks on an
        // unchecked box send on and then off, even if the host has answered neither.
        const bool value = !checked->Get(keyOf());
        if (FrameCommandManager* manager = access->Manager ? access->Manager() : nullptr)
            manager->IssueCommand(CommandRecord::CreateImmediate(LobbyOptionCallbacks::OptionCommandText(
                option->Id(), value ? BooleanLobbyOption::OnKey : BooleanLobbyOption::OffKey)));
        checked->SetOverride(value);
    });
}

void BindChoice(WidgetNode& row, const std::shared_ptr<ChoiceButtonControl>& button, const OptionPointer& option,
                const std::shared_ptr<LobbyOptionsAccess>& access) {
    LobbyOptionCallbacks::InstallChoiceButton(button, option, access);
    SetTooltip(*button, *option);
    button->IsVisible = &AlwaysShown;
    // The label is found through the button's id, so a button without one has no label to fill.
    // For the id "A" the row is searched for "A_DESC"; a row without that label is accepted.
    if (!button->Id) return;
    if (auto* label =
            row.GetById<TextLabelControl>(*button->Id + std::string(LobbyOptionsPanel::DropdownLabelSuffix))) {
        label->TextSource = [text = LobbyOptionCallbacks::LabelText(*option)]() -> std::optional<std::string> {
            return text;
        };
        label->IsVisible = &AlwaysShown;
    }
}

} // namespace LobbyOptionsPanelDetail

LobbyOptionsPanel::LobbyOptionsPanel(WidgetNode& widget, FrameCommandManager& manager, MapGetter getMap,
                                     DisabledTest configurationDisabled, LobbyContent& content)
    : scrollPanel_(nullptr), optionsContainer_(nullptr), getMap_(std::move(getMap)), content_(&content),
      access_(std::make_shared<LobbyOptionsAccess>()), alive_(std::make_shared<LobbyOptionsPanel*>(this)) {
    // The exact type is demanded because the static cast below checks nothing itself.
    if (&widget.Type() != &ScrollAreaControl::StaticType())
        throw InvalidCastError(fmt::format("The lobby options page {} is not a scroll area.", widget.Label()));
    if (!getMap_) throw ArgumentNullError("getMap");
    scrollPanel_ = static_cast<ScrollAreaControl*>(&widget);
    optionsContainer_ = &widget.GetByIdOrFail(ContainerId);
    // Rebuild puts the container back at this Y and adds it to the content height, so the space
    // above the container stays part of the scrolled area.
    containerTop_ = optionsContainer_->Bounds.Y;
    // Both templates are children of the container, and the first Rebuild removes its children.
    // These shared pointers must be taken before that, as they keep the templates alive for
    // cloning.
    checkboxRowTemplate_ = optionsContainer_->GetByIdOrFail(CheckboxRowTemplateId).shared_from_this();
    selectorRowTemplate_ = optionsContainer_->GetByIdOrFail(DropdownRowTemplateId).shared_from_this();
    // The manager is not owned: it has to outlive the access record and every bound control that
    // may still call through it.
    FrameCommandManager* held = &manager;
    access_->Manager = [held] { return held; };
    access_->OptionsLocked = std::move(configurationDisabled);
    // Read before the first build, so that a Tick which finds the same map queues nothing.
    currentMap_ = getMap_();
    Rebuild();
}

LobbyOptionsPanel::~LobbyOptionsPanel() = default;

std::unique_ptr<LobbyOptionsPanel> LobbyOptionsPanel::Create(WidgetNode& widget, FrameCommandManager& manager,
                                                             const MapGetter& getMap,
                                                             const DisabledTest& configurationDisabled,
                                                             LobbyContent& content) {
    return std::make_unique<LobbyOptionsPanel>(widget, manager, getMap, configurationDisabled, content);
}

void LobbyOptionsPanel::Dispose(bool disposing) {
    // The weak pointers held by queued rebuilds expire with this reference, and Tick queues no
    // more once it is null.
    alive_.reset();
    WidgetLogic::Dispose(disposing);
}

void LobbyOptionsPanel::Tick() {
    const MapCacheEntry* map = getMap_();
    // Maps are told apart by the address of their cache entry, not by their contents.
    if (map == currentMap_ || alive_ == nullptr) return;
    // The panel may be disposed between queueing and running, so the task holds it weakly. The map
    // it takes is the one seen now; it is not read again later.
    QueueForNextTick([alive = std::weak_ptr<LobbyOptionsPanel*>(alive_), map] {
        const std::shared_ptr<LobbyOptionsPanel*> panel = alive.lock();
        if (panel == nullptr) return;
        (*panel)->currentMap_ = map;
        (*panel)->Rebuild();
    });
}

std::optional<std::vector<LobbyOptionsPanel::OptionPointer>>
LobbyOptionsPanel::OptionsOf(const MapCacheEntry& map) const {
    std::optional<std::vector<OptionPointer>> options = content_->MapOptions(map);
    if (!options) return std::nullopt;
    // Null entries have to go before the sort, whose comparison dereferences both pointers.
    std::erase_if(*options, [](const OptionPointer& option) { return option == nullptr || !option->FlagB(); });
    // Options with Numbers 2, 1, 2 come out as 1, 2, 2, the two equal ones in the order the
    // content listed them.
    std::stable_sort(options->begin(), options->end(),
                     [](const OptionPointer& a, const OptionPointer& b) { return a->Number() < b->Number(); });
    return options;
}

void LobbyOptionsPanel::Rebuild() {
    using namespace LobbyOptionsPanelDetail;
    // Both early returns stand before the container is emptied, so the old rows survive when there
    // is no map or its options cannot be had yet.
    if (currentMap_ == nullptr) return;
    const std::optional<std::vector<OptionPointer>> options = OptionsOf(*currentMap_);
    if (!options) return;

    optionsContainer_->RemoveChildren();
    optionsContainer_->Bounds.Height = 0;
    std::deque<std::shared_ptr<ToggleBoxControl>> freeBoxes;
    std::deque<std::shared_ptr<ChoiceButtonControl>> freeChoices;
    // Two passes keep all on/off options above the others. A row is cloned only when no free
    // control is left: with two boxes to a row, three on/off options take two rows and leave one
    // box unbound.
    for (const OptionPointer& option : *options) {
        if (dynamic_cast<const BooleanLobbyOption*>(option.get()) == nullptr) continue;
        if (freeBoxes.empty()) AddRow(*optionsContainer_, *checkboxRowTemplate_, freeBoxes);
        if (freeBoxes.empty()) break; // a template without a box holds none
        BindCheckBox(*freeBoxes.front(), option, access_);
        freeBoxes.pop_front();
    }
    for (const OptionPointer& option : *options) {
        if (dynamic_cast<const BooleanLobbyOption*>(option.get()) != nullptr) continue;
        if (freeChoices.empty()) AddRow(*optionsContainer_, *selectorRowTemplate_, freeChoices);
        // Still empty after AddRow means the template has no such control. Stopping here avoids
        // front() on an empty queue and a useless row for each remaining option.
        if (freeChoices.empty()) break;
        const std::shared_ptr<ChoiceButtonControl> button = freeChoices.front();
        freeChoices.pop_front();
        // The label sits beside the button in the cloned row, so the search starts at the parent.
        // The container holds the row, which keeps the plain pointer valid here.
        WidgetNode* row = button->Parent().get();
        BindChoice(row != nullptr ? *row : *button, button, option, access_);
    }
    // A container at Y 20 with three rows of 30 gives a content height of 20 + 90 = 110.
    scrollPanel_->ContentHeight = containerTop_ + optionsContainer_->Bounds.Height;
    optionsContainer_->Bounds.Y = containerTop_;
    scrollPanel_->ScrollToTop(false);
}

// The argument keys pair by position with the parameters of Create, so the two lists must change
// together.
const TypeInfo& LobbyOptionsPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<LobbyOptionsPanel>("LobbyOptionsPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, ManagerArgument, MapArgument, DisabledArgument, ContentArgument},
                         &LobbyOptionsPanel::Create);
    return info;
}

} // namespace Veltor::Common
