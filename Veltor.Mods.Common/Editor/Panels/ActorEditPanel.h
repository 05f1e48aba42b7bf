#pragma once

// The map editor's panel of the selected placed entity: its type, its
// identifier with the checks a new one must pass (not empty, not another
// entity's), its owner, a row per option its kind offers (check boxes,
// sliders with an optional number field, text choices) and the OK, Cancel
// and Delete buttons. It is shown while the selection tool is the view's
// tool and has an entity selected, and is filled again on every selection
// change.
//
// Every change but the identifier is written to the entity at once, so the
// map shows it while the user edits; the panel's ActorEditSession records
// them. OK hands the session's changes to the history as one
// ActorEditAction (which applies the new identifier), Cancel writes the
// first values back, Delete removes the entity as one undoable edit. Each
// of the three ends the session and clears the selection. Selecting
// another entity writes the first values of the one shown back.
//
// Tick moves the option rows and the buttons down while the identifier's
// error shows and back once it goes; a change from one error to the other
// moves nothing (the two error values share bit 0).
//
// Game thread only. The world and the panel's widgets must outlive the
// panel; it follows the selection tool until it is destroyed.

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Mods.Common/Interfaces/Tools/EditorOptionProvider.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class PlayerReference;
class SimulationWorld;
class WidgetNode;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class ActorEditSession;
class ClickableControl;
class EditHistory;
class EditorPlacedEntity;
class EditorWorldViewControl;
class MapEntityRegistry;
class TextInputControl;
class TextLabelControl;

// The two errors share bit 0, which the error label's layout tests.
enum class ActorIdStatus : int32_t { Valid = 0, Duplicate = 1, Empty = 3 };

class ActorEditPanel final : public WidgetLogic {
public:
    static constexpr std::string_view ContentId = "ACTOR_EDIT_PANEL";
    static constexpr std::string_view TypeLabelId = "ACTOR_TYPE_LABEL";
    static constexpr std::string_view IdFieldId = "ACTOR_ID";
    static constexpr std::string_view ErrorLabelId = "ACTOR_ID_ERROR_LABEL";
    static constexpr std::string_view OptionsId = "ACTOR_INIT_CONTAINER";
    static constexpr std::string_view ButtonsRowId = "BUTTON_CONTAINER";
    static constexpr std::string_view CheckRowTemplateId = "CHECKBOX_OPTION_TEMPLATE";
    static constexpr std::string_view SliderRowTemplateId = "SLIDER_OPTION_TEMPLATE";
    static constexpr std::string_view ChoiceRowTemplateId = "DROPDOWN_OPTION_TEMPLATE";
    static constexpr std::string_view DeleteButtonId = "DELETE_BUTTON";
    static constexpr std::string_view CancelButtonId = "CANCEL_BUTTON";
    static constexpr std::string_view OkButtonId = "OK_BUTTON";
    // The parts of the rows: a check row's box; a slider row's label,
    // slider and optional number field; a choice row's label and button.
    static constexpr std::string_view RowCheckBoxId = "CHECKBOX";
    static constexpr std::string_view RowLabelId = "LABEL";
    static constexpr std::string_view RowSliderId = "SLIDER";
    static constexpr std::string_view RowNumberFieldId = "SLIDER_VALUE";
    static constexpr std::string_view RowChoiceButtonId = "DROPDOWN";
    // The choice lists: their template, the label of a row, their height.
    static constexpr std::string_view ChoiceListTemplateId = "LABEL_DROPDOWN_TEMPLATE";
    static constexpr std::string_view ChoiceListLabelId = "LABEL";
    static constexpr int32_t ChoiceListHeight = 270;
    static constexpr std::string_view DuplicateIdKey = "label-editor-actor-id-duplicate";
    static constexpr std::string_view EmptyIdKey = "label-editor-actor-id-empty";
    static constexpr std::string_view OwnerCaptionKey = "label-editor-actor-owner";

    // The lookup's error for a missing view or control; NullReferenceError
    // when the world's own entity has no entity registry or edit history.
    // The renderer is what the option providers are asked with.
    ActorEditPanel(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer);

    static std::unique_ptr<ActorEditPanel> Create(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer) {
        return std::make_unique<ActorEditPanel>(widget, world, renderer);
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
    ~ActorEditPanel() override;
    ActorEditPanel(const ActorEditPanel&) = delete;
    ActorEditPanel& operator=(const ActorEditPanel&) = delete;

    EditorWorldViewControl& View() const noexcept { return *view_; }
    ActorIdStatus Status() const noexcept { return status_; }
    ActorIdStatus ShownStatus() const noexcept { return shownStatus_; }
    const std::string& OriginalId() const noexcept { return originalId_; }
    // None after OK, Cancel or Delete until the next entity is shown.
    const std::shared_ptr<ActorEditSession>& Session() const noexcept { return session_; }
    bool Reselecting() const noexcept { return *reselecting_; }
    // Where the option rows go, the row below them and the rows' templates.
    WidgetNode& OptionsContainer() const noexcept { return *options_; }
    WidgetNode& ButtonsRow() const noexcept { return *buttonsRow_; }
    const WidgetNode& CheckRowTemplate() const noexcept { return *checkRowTemplate_; }
    const WidgetNode& SliderRowTemplate() const noexcept { return *sliderRowTemplate_; }
    const WidgetNode& ChoiceRowTemplate() const noexcept { return *choiceRowTemplate_; }
    // The selection tool's entity while it is the view's tool, else null.
    EditorPlacedEntity* Selected() const;

    // Fills the panel for the selected entity; without one it closes.
    void Rebuild();
    void Tick() override;
    // Checks the typed identifier; a valid one goes to the session.
    void ValidateId();
    // An invalid identifier gives way to the first one in the session when
    // the field loses the focus; the field keeps what was typed.
    void RestoreIdIfInvalid();
    void RenameTo(std::string id);
    bool IsValid() const noexcept { return status_ == ActorIdStatus::Valid; }
    void Save();
    void Cancel();
    // Removes the selected entity as one undoable edit.
    void DeleteActor();
    // Gives up the keyboard focus and clears an entity selection.
    void Close();
    void ReleaseFocus();
    void RevertChanges();
    // The options one provider offers for the selected entity's kind.
    std::vector<EditorOption> OptionsOf(const EditorOptionProvider& provider) const;

    static void SetActorOwner(EditorPlacedEntity& entity, const PlayerReference& owner);

protected:
    void Dispose(bool disposing) override;

private:
    struct OwnerRow;

    void BuildRows(const std::shared_ptr<EditorPlacedEntity>& entity);
    void BuildOwnerRow(const std::shared_ptr<EditorPlacedEntity>& entity, WidgetNode& row);
    void BindCheckRow(const std::shared_ptr<EditorPlacedEntity>& entity, const EditorCheckBoxOption& option,
                      WidgetNode& row);
    void BindSliderRow(const std::shared_ptr<EditorPlacedEntity>& entity, const EditorSliderOption& option,
                       WidgetNode& row);
    void BindChoiceRow(const std::shared_ptr<EditorPlacedEntity>& entity, const EditorTextDropDownOption& option,
                       WidgetNode& row);
    std::string TypeText(const EditorPlacedEntity& entity) const;

    WorldRenderer* renderer_;
    MapEntityRegistry* registry_;
    EditHistory* history_;
    EditorWorldViewControl* view_;
    WidgetNode* content_;
    TextLabelControl* typeLabel_;
    TextInputControl* idField_;
    std::vector<TextInputControl*> numberFields_;
    TextLabelControl* errorLabel_;
    WidgetNode* options_;
    WidgetNode* buttonsRow_;
    std::shared_ptr<WidgetNode> checkRowTemplate_;
    std::shared_ptr<WidgetNode> sliderRowTemplate_;
    std::shared_ptr<WidgetNode> choiceRowTemplate_;
    std::string originalId_;
    std::string typeText_;
    std::shared_ptr<ActorEditSession> session_;
    ActorIdStatus shownStatus_ = ActorIdStatus::Valid;
    ActorIdStatus status_ = ActorIdStatus::Valid;
    // Shared with the identifier changes, which may outlive the panel.
    std::shared_ptr<bool> reselecting_ = std::make_shared<bool>(false);
    EventHandlerId selectionHandler_ = 0;
    // The view, kept for as long as the panel lets go of its events: a
    // layout's widgets may go in any order (a window whose load failed).
    std::shared_ptr<WidgetNode> viewHold_;
};

} // namespace Veltor::Common
