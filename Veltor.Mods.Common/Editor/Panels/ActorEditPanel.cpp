/*
 * Edits the entity selected in the view's default tool. A selection change leads to Rebuild, which
 * opens a session for the entity and builds a row per option; each row writes to the entity at
 * once and tells its change record in the session. OK moves the changed records into the history,
 * while Cancel reverts them, and both then drop the session and clear the selection. The id has
 * its own path: ValidateId sets status_, and Tick later brings shownStatus_ and the layout into
 * line with it.
 */
#include "Veltor.Mods.Common/Editor/Panels/ActorEditPanel.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Map/PlayerReference.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/Editor/Actions/ActorEditAction.h"
#include "Veltor.Mods.Common/Editor/Actions/ActorEditSession.h"
#include "Veltor.Mods.Common/Editor/Actions/ActorEditValue.h"
#include "Veltor.Mods.Common/Editor/Actions/DeleteEntityAction.h"
#include "Veltor.Mods.Common/Editor/History/EditHistory.h"
#include "Veltor.Mods.Common/Editor/Layers/EditorPlacedEntity.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelectTool.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelection.h"
#include "Veltor.Mods.Common/Editor/EditorWorldPart.h"
#include "Veltor.Mods.Common/Editor/EditorWorldViewControl.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace Veltor::Common {

namespace ActorEditPanelDetail {

constexpr std::string_view PanelName = "The editor's entity panel";

// An owner without a name counts as the empty string, in labels, in sorting and in the value
// written to the entity.
std::string OwnerName(const PlayerReference& owner) { return owner.Name.value_or(""); }

ArgbColor OwnerColour(const PlayerReference& owner) { return owner.Colour.value_or(ArgbColor()); }

// Owners are told apart by name: the directory files them under it.
struct SameOwner {
    // Compares the optional names, so two nameless owners are equal, and a different colour alone
    // is no change.
    bool operator()(const PlayerReference& a, const PlayerReference& b) const { return a.Name == b.Name; }
};

using OwnerValue = ActorEditValue<PlayerReference, SameOwner>;

// The slider's value as the number field shows it: toward zero, digits.
std::string NumberText(float value) { return fmt::format("{}", SaturatingCast<int64_t>(value)); }

// A finite decimal number making up the whole (trimmed) text.
std::optional<float> ParseNumber(std::string_view text) {
    const std::string_view trimmed = TrimWhiteSpace(text);
    float value = 0.0f;
    const char* end = trimmed.data() + trimmed.size();
    const auto [last, error] = std::from_chars(trimmed.data(), end, value);
    // Parsing stops at the first character that does not fit, so \"12a\" fails on last != end, and
    // empty text fails with an error. The parser does accept \"inf\" and \"nan\", which is why the
    // value must also be finite.
    if (error != std::errc() || last != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace ActorEditPanelDetail

// What the owner row's callbacks share. They run long after BuildOwnerRow has returned, so each
// holds the state by shared pointer: Chosen is what the button shows, Value the session's record
// of the change.
struct ActorEditPanel::OwnerRow {
    PlayerReference Chosen;
    std::shared_ptr<ActorEditPanelDetail::OwnerValue> Value;
};

ActorEditPanel::ActorEditPanel(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer)
    : renderer_(&renderer),
      registry_(&RequireWorldEntityPart<MapEntityRegistry>(world, ActorEditPanelDetail::PanelName)),
      history_(&RequireWorldEntityPart<EditHistory>(world, ActorEditPanelDetail::PanelName)),
      view_(&EditorWorldViewControl::FindAbove(widget)) {
    viewHold_ = view_->weak_from_this().lock();
    // The handler captures this and must be removed before the panel goes; its id is kept for
    // that.
    selectionHandler_ = view_->DefaultTool()->SelectionChanged().Add([this] { Rebuild(); });
    try {
        content_ = &widget.GetByIdOrFail(ContentId);
        typeLabel_ = &content_->GetByIdOrFail<TextLabelControl>(TypeLabelId);
        idField_ = &content_->GetByIdOrFail<TextInputControl>(IdFieldId);
        errorLabel_ = &content_->GetByIdOrFail<TextLabelControl>(ErrorLabelId);
        options_ = &content_->GetByIdOrFail(OptionsId);
        buttonsRow_ = &content_->GetByIdOrFail(ButtonsRowId);
        checkRowTemplate_ = options_->GetByIdOrFail(CheckRowTemplateId).shared_from_this();
        sliderRowTemplate_ = options_->GetByIdOrFail(SliderRowTemplateId).shared_from_this();
        choiceRowTemplate_ = options_->GetByIdOrFail(ChoiceRowTemplateId).shared_from_this();
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so the subscription is taken
        // back here before the lookup's error goes on.
        view_->DefaultTool()->SelectionChanged().Remove(selectionHandler_);
        throw;
    }
    // The templates stay with the panel, out of the list.
    options_->RemoveChildren();

    auto& deleteButton = content_->GetByIdOrFail<ClickableControl>(DeleteButtonId);
    auto& cancelButton = content_->GetByIdOrFail<ClickableControl>(CancelButtonId);
    auto& okButton = content_->GetByIdOrFail<ClickableControl>(OkButtonId);

    // Reads shownStatus_ and not status_, so the label appears in the same Tick that moves the
    // rows to make room for it.
    errorLabel_->IsVisible = [this] { return shownStatus_ != ActorIdStatus::Valid; };
    errorLabel_->TextSource = [this]() -> std::optional<std::string> {
        const bool duplicate = shownStatus_ == ActorIdStatus::Duplicate || status_ == ActorIdStatus::Duplicate;
        return LocalizeText(duplicate ? DuplicateIdKey : EmptyIdKey);
    };
    // OK needs an acceptable id, an open session and at least one change in it; the null test must
    // come before HasChanges.
    okButton.IsDisabled = [this] { return !IsValid() || session_ == nullptr || !session_->HasChanges(); };
    okButton.Activated = [this] { Save(); };
    cancelButton.Activated = [this] { Cancel(); };
    deleteButton.Activated = [this] { DeleteActor(); };
    // The content is hidden when nothing is selected and also while another tool is current.
    content_->IsVisible = [this] { return Selected() != nullptr; };
    idField_->OnEscapeKey = [this](const KeyboardInput&) { return idField_->YieldKeyboardFocus(); };
    idField_->OnTextEdited = [this] { ValidateId(); };
    idField_->OnFocusLost = [this] { RestoreIdIfInvalid(); };
    typeLabel_->TextSource = [this]() -> std::optional<std::string> { return typeText_; };
}

ActorEditPanel::~ActorEditPanel() { Dispose(true); }

// A zero id means already unsubscribed, so an explicit Dispose followed by the destructor removes
// the handler once.
void ActorEditPanel::Dispose(bool) {
    if (selectionHandler_ == 0) return;
    view_->DefaultTool()->SelectionChanged().Remove(selectionHandler_);
    selectionHandler_ = 0;
}

// Gives null while a tool other than the default one is current, even if that tool's selection
// still holds an entity. The pointer is borrowed from the selection.
EditorPlacedEntity* ActorEditPanel::Selected() const {
    const auto& tool = view_->DefaultTool();
    if (view_->CurrentTool() != tool) return nullptr;
    return tool->Selection()->Entity.get();
}

// Runs on every change of the selection. The entity is held by a shared pointer throughout, since
// reverting the previous session may itself change the selection.
void ActorEditPanel::Rebuild() {
    const std::shared_ptr<EditorPlacedEntity> entity = view_->DefaultTool()->Selection()->Entity;
    if (entity == nullptr) {
        Close();
        return;
    }
    // The old session must be reverted before the next line replaces it, as RevertChanges works on
    // session_. The flag is shared with the sessions made here, and while it is set the previous
    // changes are left alone.
    if (!*reselecting_) RevertChanges();
    session_ = std::make_shared<ActorEditSession>(reselecting_, view_->DefaultTool(), *registry_, entity);

    // Remembered as the id that RestoreIdIfInvalid goes back to.
    originalId_ = entity->Name();
    idField_->SetText(originalId_);
    idField_->CursorPosition = idField_->TextLength();
    status_ = ActorIdStatus::Valid;
    typeText_ = TypeText(*entity);
    BuildRows(entity);
}

// The localized name is cut to the label's width, measured in the label's own font, so both must
// be set before the panel is rebuilt.
std::string ActorEditPanel::TypeText(const EditorPlacedEntity& entity) const {
    const std::string text = LocalizeText(entity.DisplayNameKey());
    return TruncateTextToWidth(text, typeLabel_->Bounds.Width, LabelFonts::Get(typeLabel_->FontName));
}

// Stacks the owner row and then one row per option. The options' height doubles as the running
// total: after an owner row 25 high the next row gets Y 25, and one of 30 there puts the following
// row at 55.
void ActorEditPanel::BuildRows(const std::shared_ptr<EditorPlacedEntity>& entity) {
    // Kept because the height is reset to 0 and counted up again, while the buttons below must
    // move by the difference only.
    const int32_t firstHeight = options_->Bounds.Height;
    options_->Bounds.Height = 0;
    // The old rows' number fields go with their rows.
    for (TextInputControl* field : numberFields_) field->YieldKeyboardFocus();
    numberFields_.clear();
    options_->RemoveChildren();

    std::shared_ptr<WidgetNode> ownerRow = choiceRowTemplate_->Clone();
    BuildOwnerRow(entity, *ownerRow);
    options_->Bounds.Height += ownerRow->Bounds.Height;
    options_->AddChild(ownerRow);

    std::vector<EditorOption> options;
    // An entity type may have several providers; their options go into one list, so that the
    // display order holds across providers.
    for (const EditorOptionProvider* provider : entity->Descriptor().Configs().All<EditorOptionProvider>())
        for (EditorOption& option : OptionsOf(*provider)) options.push_back(std::move(option));
    // The sort is stable, so options with equal order stay in the order in which their providers
    // gave them.
    std::stable_sort(options.begin(), options.end(), [](const EditorOption& a, const EditorOption& b) {
        return DisplayOrderOf(a) < DisplayOrderOf(b);
    });

    // The kind of option picks the template to clone. An option of none of the three kinds is
    // passed over and takes up no height.
    for (const EditorOption& option : options) {
        std::shared_ptr<WidgetNode> row;
        if (const auto* check = std::get_if<EditorCheckBoxOption>(&option)) {
            row = checkRowTemplate_->Clone();
            BindCheckRow(entity, *check, *row);
        } else if (const auto* slider = std::get_if<EditorSliderOption>(&option)) {
            row = sliderRowTemplate_->Clone();
            BindSliderRow(entity, *slider, *row);
        } else if (const auto* choice = std::get_if<EditorTextDropDownOption>(&option)) {
            row = choiceRowTemplate_->Clone();
            BindChoiceRow(entity, *choice, *row);
        } else
            continue;
        row->Bounds.Y = options_->Bounds.Height;
        options_->Bounds.Height += row->Bounds.Height;
        options_->AddChild(row);
    }
    // If the options were 100 high and are now 130, the buttons move down 30; fewer rows give a
    // negative difference and move them up.
    buttonsRow_->Bounds.Y += options_->Bounds.Height - firstHeight;
}

// Binds the owner button to a state of its own and not to the entity: the label shows Chosen,
// which changes only when an owner is picked from the list.
void ActorEditPanel::BuildOwnerRow(const std::shared_ptr<EditorPlacedEntity>& entity, WidgetNode& row) {
    using namespace ActorEditPanelDetail;
    row.GetByIdOrFail<TextLabelControl>(RowLabelId).TextSource = []() -> std::optional<std::string> {
        return LocalizeText(OwnerCaptionKey);
    };
    auto& button = row.GetByIdOrFail<ChoiceButtonControl>(RowChoiceButtonId);
    auto state = std::make_shared<OwnerRow>();
    state->Chosen = entity->Owner();
    // The record gets the way to write an owner to an entity and the owner at the start, against
    // which SameOwner can compare.
    state->Value = std::make_shared<OwnerValue>(
        [](EditorPlacedEntity& target, const PlayerReference& owner) { SetActorOwner(target, owner); },
        entity->Owner());
    session_->Add(state->Value);
    button.LabelTextSource = [state]() -> std::optional<std::string> { return OwnerName(state->Chosen); };
    button.LabelColourSource = [state] { return OwnerColour(state->Chosen); };
    // The callback is stored in the button itself, so a plain reference to the button is enough,
    // and a shared pointer would make the button own itself.
    button.PressStarted = [this, state, entity, &button](const PointerInput&) {
        std::vector<PlayerReference> owners;
        // The owners are read at each press, so the list follows the registry; sorting by name
        // puts nameless ones first.
        for (const auto& [key, owner] : registry_->Owners().Players()) owners.push_back(owner);
        std::stable_sort(owners.begin(), owners.end(), [](const PlayerReference& a, const PlayerReference& b) {
            return OwnerName(a) < OwnerName(b);
        });
        button.ShowOptions<PlayerReference>(
            ChoiceListTemplateId, ChoiceListHeight, owners,
            [state, entity](const PlayerReference& owner,
                            const WidgetNode& rowTemplate) -> std::shared_ptr<WidgetNode> {
                const std::string name = OwnerName(owner);
                auto optionRow = ListRowControl::FromTemplate(
                    &rowTemplate, [state, name] { return OwnerName(state->Chosen) == name; },
                    [state, entity, owner] {
                        // All three steps are needed: Chosen feeds the button's label and the
                        // row's mark, SetActorOwner changes the entity, and SetValue tells the
                        // session.
                        state->Chosen = owner;
                        SetActorOwner(*entity, owner);
                        state->Value->SetValue(owner);
                    });
                auto& label = optionRow->GetByIdOrFail<TextLabelControl>(ChoiceListLabelId);
                label.TextSource = [name]() -> std::optional<std::string> { return name; };
                const ArgbColor colour = OwnerColour(owner);
                label.TextColourSource = [colour] { return colour; };
                return optionRow;
            });
    };
}

// The box keeps no state of its own, but reads the entity's definition each time it is asked.
// Label, getter and setter are copied out of the option, because the list that holds it ends with
// BuildRows.
void ActorEditPanel::BindCheckRow(const std::shared_ptr<EditorPlacedEntity>& entity, const EditorCheckBoxOption& option,
                                  WidgetNode& row) {
    auto& box = row.GetByIdOrFail<ToggleBoxControl>(RowCheckBoxId);
    const std::string label = option.Label;
    box.LabelTextSource = [label]() -> std::optional<std::string> { return label; };
    auto getter = option.Getter;
    auto setter = option.Setter;
    box.CheckedSource = [entity, getter] { return getter(entity->Definition()); };
    auto value = std::make_shared<ActorEditValue<bool>>(
        [setter](EditorPlacedEntity& target, const bool& v) {
            target.EditDefinition([&setter, v](EntityInitValues& definition) { setter(definition, v); });
        },
        getter(entity->Definition()));
    session_->Add(value);
    box.Activated = [entity, getter, setter, value] {
        // The new value is the opposite of what the entity holds now, not of what the record last
        // saw.
        const bool v = !getter(entity->Definition());
        entity->EditDefinition([&setter, v](EntityInitValues& definition) { setter(definition, v); });
        value->SetValue(v);
    };
}

// Each change of the slider goes three ways: into the entity, into the session's record and, if
// the row has a number field, into its text. Text typed into the field goes through the slider and
// so takes the same path.
void ActorEditPanel::BindSliderRow(const std::shared_ptr<EditorPlacedEntity>& entity, const EditorSliderOption& option,
                                   WidgetNode& row) {
    using namespace ActorEditPanelDetail;
    const std::string label = option.Label;
    row.GetByIdOrFail<TextLabelControl>(RowLabelId).TextSource = [label]() -> std::optional<std::string> {
        return label;
    };
    auto& slider = row.GetByIdOrFail<SliderControl>(RowSliderId);
    slider.Minimum = option.Minimum;
    slider.Maximum = option.Maximum;
    slider.TickCount = option.Ticks;
    auto getter = option.Getter;
    auto setter = option.Setter;
    // Read once, so that the slider, the session's record and the number field all start from the
    // same value.
    const float first = getter(entity->Definition());
    // The stored value starts as the entity's, so the first draw changes
    // nothing.
    slider.Value = first;
    slider.ValueSource = [entity, getter] { return getter(entity->Definition()); };
    auto value = std::make_shared<ActorEditValue<float>>(
        [setter](EditorPlacedEntity& target, const float& v) {
            target.EditDefinition([&setter, v](EntityInitValues& definition) { setter(definition, v); });
        },
        first);
    session_->Add(value);
    slider.ValueChanged.Add([entity, setter](float v) {
        entity->EditDefinition([&setter, v](EntityInitValues& definition) { setter(definition, v); });
    });
    slider.ValueChanged.Add([value](float v) { value->SetValue(v); });

    // The number field is optional: a row template without one gives a slider alone.
    auto* field = row.FindDescendantAs<TextInputControl>(RowNumberFieldId);
    if (field == nullptr) return;
    // The fraction is dropped in the display only: 2.7 shows as 2 and -2.7 as -2, while the slider
    // keeps the full value.
    field->SetText(NumberText(first));
    slider.ValueChanged.Add([field](float v) { field->SetText(NumberText(v)); });
    SliderControl* shown = &slider;
    field->OnTextEdited = [field, shown] {
        // Text that is not yet a number, such as a lone minus sign, leaves the slider where it is.
        if (const std::optional<float> number = ParseNumber(field->Text())) shown->SetValue(*number);
    };
    field->OnEnterKey = [field](const KeyboardInput&) {
        field->YieldKeyboardFocus();
        return true;
    };
    // Escape does the same as Enter: it leaves the field and takes back nothing that was typed.
    field->OnEscapeKey = field->OnEnterKey;
    // Listed so that ReleaseFocus and the next BuildRows can take the focus away. The pointers are
    // borrowed from the rows, so the list must be emptied whenever those are removed.
    numberFields_.push_back(field);
}

// Works with keys throughout: the entity's definition and the session's record hold the key, and
// the text that belongs to it is only shown.
void ActorEditPanel::BindChoiceRow(const std::shared_ptr<EditorPlacedEntity>& entity,
                                   const EditorTextDropDownOption& option, WidgetNode& row) {
    const std::string label = option.Label;
    row.GetByIdOrFail<TextLabelControl>(RowLabelId).TextSource = [label]() -> std::optional<std::string> {
        return label;
    };
    auto& button = row.GetByIdOrFail<ChoiceButtonControl>(RowChoiceButtonId);
    // The choices are asked for once, when the row is built, and then shared unchanged by the
    // label and the list.
    auto choices = std::make_shared<const OrderedMap<std::string, std::string>>(option.Choices());
    auto current = option.CurrentChoice;
    auto setter = option.ChoiceChanged;
    auto value = std::make_shared<ActorEditValue<std::string>>(
        [setter](EditorPlacedEntity& target, const std::string& v) {
            target.EditDefinition([&setter, &v](EntityInitValues& definition) { setter(definition, v); });
        },
        current(entity->Definition()));
    session_->Add(value);
    button.LabelTextSource = [entity, choices, current]() -> std::optional<std::string> {
        // A key in the definition that is not among the choices gives an empty label and no error.
        const std::string* shown = choices->Find(current(entity->Definition()));
        return shown != nullptr ? *shown : std::string();
    };
    button.PressStarted = [entity, choices, current, setter, value, &button](const PointerInput&) {
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& [key, text] : *choices) rows.emplace_back(key, text);
        button.ShowOptions<std::pair<std::string, std::string>>(
            ChoiceListTemplateId, ChoiceListHeight, rows,
            [entity, current, setter, value](const std::pair<std::string, std::string>& choice,
                                             const WidgetNode& rowTemplate) -> std::shared_ptr<WidgetNode> {
                const std::string key = choice.first;
                auto optionRow = ListRowControl::FromTemplate(
                    &rowTemplate, [entity, current, key] { return current(entity->Definition()) == key; },
                    [entity, setter, value, key] {
                        entity->EditDefinition(
                            [&setter, &key](EntityInitValues& definition) { setter(definition, key); });
                        value->SetValue(key);
                    });
                const std::string text = choice.second;
                optionRow->GetByIdOrFail<TextLabelControl>(ChoiceListLabelId).TextSource =
                    [text]() -> std::optional<std::string> { return text; };
                return optionRow;
            });
    };
}

// Brings the shown status up to the current one. Edits between two ticks count as one change, and
// nothing moves when the status is back where it was.
void ActorEditPanel::Tick() {
    if (shownStatus_ == status_) return;
    // Two statuses with a bit in common change places without moving the rows.
    if ((static_cast<int32_t>(shownStatus_) & static_cast<int32_t>(status_)) != 0) {
        shownStatus_ = status_;
        return;
    }
    // With a label 20 high the options and buttons move down 20 for an error and up 20 on the
    // return to Valid, so they end where they began.
    int32_t d = errorLabel_->Bounds.Height;
    if (status_ == ActorIdStatus::Valid) d = -d;
    options_->Bounds.Y += d;
    buttonsRow_->Bounds.Y += d;
    shownStatus_ = status_;
}

// Judges the trimmed text at each edit. An empty or duplicate id only sets the status, so the
// session keeps the last id it was given.
void ActorEditPanel::ValidateId() {
    const std::string id(TrimWhiteSpace(idField_->Text()));
    const EditorPlacedEntity* entity = view_->DefaultTool()->Selection()->Entity.get();
    // The entity's own name is tested before the registry is asked, ignoring ASCII case: changing
    // \"Unit1\" to \"unit1\" is a rename and not a clash of the entity with itself.
    if (id.empty())
        status_ = ActorIdStatus::Empty;
    else if (entity != nullptr && AsciiEqualsIgnoringCase(id, entity->Name()))
        RenameTo(id);
    else if (registry_->FindByName(id) != nullptr)
        status_ = ActorIdStatus::Duplicate;
    else
        RenameTo(id);
}

// Goes back to the id of the last rebuild, not to the last acceptable one typed since. It goes by
// the shown status, which Tick sets.
void ActorEditPanel::RestoreIdIfInvalid() {
    if (shownStatus_ != ActorIdStatus::Valid) RenameTo(originalId_);
}

// The id comes by value: a caller may pass originalId_, which a rebuild set off by the session's
// change would overwrite.
void ActorEditPanel::RenameTo(std::string id) {
    if (session_ != nullptr) session_->SetId(std::move(id));
    status_ = ActorIdStatus::Valid;
}

// The entity already has the new values; the action gets the entity and only those records that
// differ.
void ActorEditPanel::Save() {
    const std::shared_ptr<ActorEditSession> session = session_;
    if (session == nullptr) return;
    history_->Add(std::make_shared<ActorEditAction>(session->Entity(), session->DirtyChanges()));
    // Dropped before Close, so that no later rebuild reverts what has just gone into the history.
    session_.reset();
    Close();
}

// The revert comes first, as it needs the session that the next step drops.
void ActorEditPanel::Cancel() {
    RevertChanges();
    // Ended here as by OK: a later rebuild must not revert it once more.
    session_.reset();
    Close();
}

void ActorEditPanel::DeleteActor() {
    // The focus goes while the session still exists, because losing it may make the id field
    // restore its id through that session.
    ReleaseFocus();
    // Ended before the removal: nothing may revert the changes of an entity
    // that is gone (a new identifier would file a copy of it again).
    session_.reset();
    // Read only now, since restoring the id may have put another record into the selection.
    const std::shared_ptr<EditorPlacedEntity> entity = view_->DefaultTool()->Selection()->Entity;
    if (entity == nullptr) return;
    history_->Add(std::make_shared<DeleteEntityAction>(*view_->DefaultTool(), *registry_, entity));
}

void ActorEditPanel::Close() {
    ReleaseFocus();
    // Clears only a selection that still holds an entity. Rebuild calls Close for an empty one,
    // and this test keeps the two from calling each other without end.
    if (view_->DefaultTool()->Selection()->Entity != nullptr) view_->DefaultTool()->ClearSelection(true);
}

// Covers the number fields as well as the id field, so that no key goes to a row about to be
// hidden or removed.
void ActorEditPanel::ReleaseFocus() {
    idField_->YieldKeyboardFocus();
    for (TextInputControl* field : numberFields_) field->YieldKeyboardFocus();
}

void ActorEditPanel::RevertChanges() {
    // Held here: a revert that selects a new record rebuilds the panel,
    // which replaces the session.
    if (const std::shared_ptr<ActorEditSession> session = session_) session->Revert();
}

// Asks for the options of the entity selected now, and gives an empty list when there is none.
std::vector<EditorOption> ActorEditPanel::OptionsOf(const EditorOptionProvider& provider) const {
    const EditorPlacedEntity* entity = view_->DefaultTool()->Selection()->Entity.get();
    if (entity == nullptr) return {};
    return provider.EditorOptionsFor(entity->Descriptor(), *renderer_);
}

// The owner is stored in two places, as the entity's reference and as the name in its OwnerInit
// value. Both are written here so that they agree.
void ActorEditPanel::SetActorOwner(EditorPlacedEntity& entity, const PlayerReference& owner) {
    entity.SetOwner(owner);
    entity.ReplaceValue(std::make_shared<OwnerInit>(ActorEditPanelDetail::OwnerName(owner)));
}

const TypeInfo& ActorEditPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ActorEditPanel>("ActorEditPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, "world", "worldRenderer"}, &ActorEditPanel::Create);
    return info;
}

} // namespace Veltor::Common
