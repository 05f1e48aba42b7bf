/*
 * Shows the entity picked with the selection tool and checks the identifier typed for it. A
 * SelectionChanged event runs Rebuild, which loads the entity's name and type; an edit of the text
 * runs ValidateId, which sets status_. The error label and the OK button read status_ through
 * callbacks, so they follow it without being updated by hand. Cancel clears the selection, while
 * Delete goes through the edit history.
 */
#include "Veltor.Mods.Common/Editor/ActorEditPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Support/Utf8Text.h"
#include "Veltor.Mods.Common/Editor/DeleteEntityAction.h"
#include "Veltor.Mods.Common/Editor/EditHistory.h"
#include "Veltor.Mods.Common/Editor/EditorPlacedEntity.h"
#include "Veltor.Mods.Common/Editor/EditorSelectTool.h"
#include "Veltor.Mods.Common/Editor/EditorSelection.h"
#include "Veltor.Mods.Common/Editor/EditorWorldPart.h"
#include "Veltor.Mods.Common/Editor/EditorWorldViewControl.h"
#include "Veltor.Mods.Common/Editor/MapEntityRegistry.h"
#include "Veltor.Mods.Common/UI/ClickableControl.h"
#include "Veltor.Mods.Common/UI/TextInputControl.h"
#include "Veltor.Mods.Common/UI/TextLabelControl.h"

namespace Veltor::Common {

namespace {

constexpr std::string_view ActorEditPanelName = "The editor's entity panel";

} // namespace

ActorEditPanel::ActorEditPanel(WidgetNode& widget, SimulationWorld& world, WorldRenderer&)
    : registry_(&RequireWorldEntityPart<MapEntityRegistry>(world, ActorEditPanelName)),
      history_(&RequireWorldEntityPart<EditHistory>(world, ActorEditPanelName)),
      view_(&EditorWorldViewControl::FindAbove(widget)) {
    selectionHandler_ = view_->DefaultTool()->SelectionChanged().Add([this] { Rebuild(); });
    content_ = &widget.GetByIdOrFail(ContentId);
    typeLabel_ = &content_->GetByIdOrFail<TextLabelControl>(TypeLabelId);
    idField_ = &content_->GetByIdOrFail<TextInputControl>(IdFieldId);
    errorLabel_ = &content_->GetByIdOrFail<TextLabelControl>(ErrorLabelId);
    options_ = &content_->GetByIdOrFail(OptionsId);
    buttonsRow_ = &content_->GetByIdOrFail(ButtonsRowId);
    // Shared ownership is taken before RemoveChildren empties the list below, otherwise the rows
    // could be destroyed with it.
    checkRowTemplate_ = options_->GetByIdOrFail(CheckRowTemplateId).shared_from_this();
    sliderRowTemplate_ = options_->GetByIdOrFail(SliderRowTemplateId).shared_from_this();
    choiceRowTemplate_ = options_->GetByIdOrFail(ChoiceRowTemplateId).shared_from_this();
    // The templates stay with the panel, out of the list.
    options_->RemoveChildren();

    auto& deleteButton = content_->GetByIdOrFail<ClickableControl>(DeleteButtonId);
    auto& cancelButton = content_->GetByIdOrFail<ClickableControl>(CancelButtonId);
    auto& okButton = content_->GetByIdOrFail<ClickableControl>(OkButtonId);

    errorLabel_->IsVisible = [this] { return status_ != ActorIdStatus::Valid; };
    errorLabel_->TextSource = [this]() -> std::optional<std::string> {
        return LocalizeText(status_ == ActorIdStatus::Duplicate ? DuplicateIdKey : EmptyIdKey);
    };
    // OK needs a valid identifier that differs from the loaded name, so it starts disabled for a
    // newly selected entity.
    okButton.IsDisabled = [this] { return status_ != ActorIdStatus::Valid || idField_->Text() == originalId_; };
    cancelButton.Activated = [this] { Close(); };
    deleteButton.Activated = [this] { DeleteActor(); };
    content_->IsVisible = [this] { return Selected() != nullptr; };
    idField_->OnEscapeKey = [this](const KeyboardInput&) { return idField_->YieldKeyboardFocus(); };
    idField_->OnTextEdited = [this] { ValidateId(); };
    idField_->OnFocusLost = [this] { RestoreIdIfInvalid(); };
    typeLabel_->TextSource = [this]() -> std::optional<std::string> { return typeName_; };
}

// The handler captures this, so it must be removed before the panel goes.
ActorEditPanel::~ActorEditPanel() { view_->DefaultTool()->SelectionChanged().Remove(selectionHandler_); }

EditorPlacedEntity* ActorEditPanel::Selected() const {
    const auto& tool = view_->DefaultTool();
    // With another tool active the panel hides, even though the default tool may still hold a
    // selected entity.
    if (view_->CurrentTool() != tool) return nullptr;
    return tool->Selection()->Entity.get();
}

void ActorEditPanel::Rebuild() {
    // The selection is read straight from the default tool, so the fields are filled whichever
    // tool is active.
    EditorPlacedEntity* entity = view_->DefaultTool()->Selection()->Entity.get();
    if (entity == nullptr) {
        // An area may be selected now: only the panel lets go.
        idField_->YieldKeyboardFocus();
        return;
    }
    originalId_ = entity->Name();
    idField_->SetText(originalId_);
    idField_->CursorPosition = static_cast<int32_t>(originalId_.size());
    status_ = ActorIdStatus::Valid;
    typeName_ = entity->TypeName();
}

void ActorEditPanel::ValidateId() {
    const std::string_view id = TrimWhiteSpace(idField_->Text());
    // The loaded name is exempt from the duplicate test, since the registry may find the entity
    // itself under it. For an entity named a1, typing a1 is Valid, a2 is Duplicate if another
    // entity has that name, and blanks alone are Empty.
    if (id.empty())
        status_ = ActorIdStatus::Empty;
    else if (id != originalId_ && registry_->FindByName(id) != nullptr)
        status_ = ActorIdStatus::Duplicate;
    else
        status_ = ActorIdStatus::Valid;
}

void ActorEditPanel::RestoreIdIfInvalid() {
    // A valid text that was not applied stays in the field.
    if (status_ == ActorIdStatus::Valid) return;
    idField_->SetText(originalId_);
    status_ = ActorIdStatus::Valid;
}

void ActorEditPanel::DeleteActor() {
    // A copy of the shared pointer keeps the entity alive even if adding the edit changes the
    // selection.
    const std::shared_ptr<EditorPlacedEntity> entity = view_->DefaultTool()->Selection()->Entity;
    if (entity == nullptr) return;
    history_->Add(std::make_shared<DeleteEntityAction>(*view_->DefaultTool(), *registry_, entity));
}

void ActorEditPanel::Close() {
    idField_->YieldKeyboardFocus();
    view_->DefaultTool()->ClearSelection(false);
}

} // namespace Veltor::Common
