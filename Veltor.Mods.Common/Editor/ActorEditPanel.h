#pragma once

// The map editor's panel of the selected placed entity: its type, its
// identifier with the checks a new one must pass (not empty, not another
// entity's), the rows of its options and the OK, Cancel and Delete
// buttons. It is shown while the selection tool is the view's tool and has
// an entity selected, and is filled again on every selection change.
//
// Game thread only. The world and the panel's widgets must outlive the
// panel; it follows the selection tool until it is destroyed.

#include "Veltor.Game/Support/Event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class ClickableControl;
class EditHistory;
class EditorPlacedEntity;
class EditorWorldViewControl;
class MapEntityRegistry;
class TextInputControl;
class TextLabelControl;

// The two errors share bit 0, which the error label's layout tests.
enum class ActorIdStatus : int32_t { Valid = 0, Duplicate = 1, Empty = 3 };

class ActorEditPanel {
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
    static constexpr std::string_view DuplicateIdKey = "label-editor-actor-id-duplicate";
    static constexpr std::string_view EmptyIdKey = "label-editor-actor-id-empty";

    // The lookup's error for a missing view or control; NullReferenceError
    // when the world's own entity has no entity registry or edit history.
    ActorEditPanel(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer);
    ~ActorEditPanel();
    ActorEditPanel(const ActorEditPanel&) = delete;
    ActorEditPanel& operator=(const ActorEditPanel&) = delete;

    EditorWorldViewControl& View() const noexcept { return *view_; }
    ActorIdStatus Status() const noexcept { return status_; }
    const std::string& OriginalId() const noexcept { return originalId_; }
    // Where the option rows go, the row below them and the rows' templates.
    WidgetNode& OptionsContainer() const noexcept { return *options_; }
    WidgetNode& ButtonsRow() const noexcept { return *buttonsRow_; }
    const WidgetNode& CheckRowTemplate() const noexcept { return *checkRowTemplate_; }
    const WidgetNode& SliderRowTemplate() const noexcept { return *sliderRowTemplate_; }
    const WidgetNode& ChoiceRowTemplate() const noexcept { return *choiceRowTemplate_; }
    // The selection tool's entity while it is the view's tool, else null.
    EditorPlacedEntity* Selected() const;

    // Fills the panel for the selected entity; without one the field gives
    // up the focus.
    void Rebuild();
    // Checks the typed identifier.
    void ValidateId();
    // An invalid identifier gives way to the entity's own when the field
    // loses the focus.
    void RestoreIdIfInvalid();
    // Removes the selected entity as one undoable edit.
    void DeleteActor();
    // Gives up the keyboard focus and clears the selection.
    void Close();

private:
    MapEntityRegistry* registry_;
    EditHistory* history_;
    EditorWorldViewControl* view_;
    WidgetNode* content_;
    TextLabelControl* typeLabel_;
    TextInputControl* idField_;
    TextLabelControl* errorLabel_;
    WidgetNode* options_;
    WidgetNode* buttonsRow_;
    std::shared_ptr<WidgetNode> checkRowTemplate_;
    std::shared_ptr<WidgetNode> sliderRowTemplate_;
    std::shared_ptr<WidgetNode> choiceRowTemplate_;
    std::string originalId_;
    std::string typeName_;
    ActorIdStatus status_ = ActorIdStatus::Valid;
    EventHandlerId selectionHandler_ = 0;
};

} // namespace Veltor::Common
