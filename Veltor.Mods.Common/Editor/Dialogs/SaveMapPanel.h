#pragma once

// The map editor's save dialog: the map's title and author, its flag bits,
// the map folder, the kind of package (a folder or an archive) and the file
// name. Saving asks first when it would replace a map the cache offers, and
// writes the cell marks beside the saved map once the save succeeded.
//
// The static operations are the editor's save steps, which other screens
// call without the dialog: BindSlotHandlers (ask, then save), ResetSlotEntry
// (write the map), ReportSaveError (the failure notice) and SaveOverlayMarks.
// While a confirmation or failure notice is open the edit history's
// SaveStarted flag is set, so that no second save starts.
//
// A typed file name must be a single path component (no separator, "." or
// "..", no NUL, what StorageKey::IsValidFileName accepts); until it is, and
// until a folder is chosen, the save button stays disabled, so that a save
// never lands outside the folder shown.
//
// Game thread only. The map, the world and the targets must outlive the
// dialog and every confirmation it opens.

#include "Veltor.Game/Map/TextEntryList.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class FolderPackage;
class GridMap;
class SimulationWorld;
class WidgetNode;
class WritableContentPackage;
} // namespace Veltor

namespace Veltor::Common {

class ChoiceButtonControl;
class EditHistory;
class EditorMapTargets;
class TextInputControl;
class ToggleBoxControl;

// A folder maps may be saved into.
struct SaveDirectory {
    std::shared_ptr<FolderPackage> Package;
    // The name of its classification.
    std::string Caption;
    // A MapClassification value; the fallback choice takes the lowest.
    int32_t Classification = 0;
};

class SaveMapPanel final : public WidgetLogic {
public:
    // Widgets of the dialog.
    static constexpr std::string_view TitleInputId = "TITLE";
    static constexpr std::string_view AuthorInputId = "AUTHOR";
    static constexpr std::string_view FileNameInputId = "FILENAME";
    static constexpr std::string_view FlagsButtonId = "VISIBILITY_DROPDOWN";
    static constexpr std::string_view DirectoryButtonId = "DIRECTORY_DROPDOWN";
    static constexpr std::string_view TypeButtonId = "TYPE_DROPDOWN";
    static constexpr std::string_view SaveButtonId = "SAVE_BUTTON";
    static constexpr std::string_view CancelButtonId = "CANCEL_BUTTON";
    // Optional: a label that says why a typed file name is refused, shown
    // while it is, and else, when none of the map folders can be written,
    // that the map cannot be saved.
    static constexpr std::string_view FileNameErrorId = "FILENAME_ERROR";
    static constexpr std::string_view NameRefusedKey = "editor-save-name-refused";
    static constexpr std::string_view NameReservedKey = "editor-save-name-reserved";
    static constexpr std::string_view NoWritableDirectoryKey = "editor-save-no-writable-directory";
    // The flag panel (loaded by id) and its check box template.
    static constexpr std::string_view FlagsPanelId = "MAP_SAVE_VISIBILITY_PANEL";
    static constexpr std::string_view FlagTemplateId = "VISIBILITY_TEMPLATE";
    static constexpr std::string_view OptionListTemplateId = "LABEL_DROPDOWN_TEMPLATE";
    static constexpr std::string_view RowLabelId = "LABEL";
    static constexpr int32_t OptionListHeight = 210;

    static constexpr int32_t FolderType = 0;
    static constexpr int32_t ArchiveType = 1;
    static constexpr std::string_view ArchiveExtension = ".vmap";
    static constexpr std::string_view FolderCaptionKey = "editor-save-folder-type";
    static constexpr std::string_view NoDirectoryKey = "editor-save-no-directory";

    // Confirmation of a save over a map of another path that the cache
    // offers, and of a save over a map the cache holds a newer version of.
    static constexpr std::string_view ReplaceTitleKey = "editor-save-replace-title";
    static constexpr std::string_view ReplaceTextKey = "editor-save-replace-text";
    static constexpr std::string_view ReplaceConfirmKey = "editor-save-replace-confirm";
    static constexpr std::string_view NewerTitleKey = "editor-save-newer-title";
    static constexpr std::string_view NewerTextKey = "editor-save-newer-text";
    static constexpr std::string_view NewerConfirmKey = "editor-save-newer-confirm";
    static constexpr std::string_view FailedTitleKey = "editor-save-failed-title";
    static constexpr std::string_view FailedTextKey = "editor-save-failed-text";
    static constexpr std::string_view FailedConfirmKey = "editor-save-failed-confirm";
    static constexpr std::string_view SavedNoticeKey = "editor-save-done";
    static constexpr std::string_view LogChannel = "editor-save";

    // Window arguments besides the widget and the world.
    static constexpr std::string_view MapArgument = "map";
    static constexpr std::string_view OnSaveArgument = "onSave";
    static constexpr std::string_view OnExitArgument = "onExit";
    // std::optional<TextEntryList> each, none to keep the map's own.
    static constexpr std::string_view PlayersArgument = "players";
    static constexpr std::string_view EntitiesArgument = "entities";
    static constexpr std::string_view WorldArgument = "world";

    using SaveCallback = std::function<void(const std::string& mapId)>;
    using ExitCallback = std::function<void()>;
    // Saves to the path; true when the map was written.
    using ProceedAction = std::function<bool(const std::string& targetPath)>;

    struct FileTypeInfo {
        std::string Extension;
        std::string Caption;
    };

    // The lookup's error for a missing widget; InvalidCastError when the
    // flag template is not exactly a check box. The two entry lists, when
    // given, replace the map's players and placed entities on save.
    SaveMapPanel(WidgetNode& widget, EditorMapTargets& maps, GridMap& map, SaveCallback onSave, ExitCallback onExit,
                 SimulationWorld& world, std::optional<TextEntryList> players = std::nullopt,
                 std::optional<TextEntryList> entities = std::nullopt);
    ~SaveMapPanel() override;

    static std::unique_ptr<SaveMapPanel> Create(WidgetNode& widget, EditorMapTargets& maps, GridMap& map,
                                                const SaveCallback& onSave, const ExitCallback& onExit,
                                                SimulationWorld& world, const std::optional<TextEntryList>& players,
                                                const std::optional<TextEntryList>& entities);

    // Saves at once (then writes the marks and runs afterSave) unless the
    // save would replace a map the cache offers under another path, or the
    // cache holds a newer version of the map: then a confirmation asks
    // first, whose confirm does the same and whose cancel only clears
    // SaveStarted. Marks and afterSave follow only a save that succeeded.
    static void BindSlotHandlers(EditorMapTargets& maps, SimulationWorld& world, GridMap& map,
                                 const std::string& targetPath, ProceedAction onProceed,
                                 std::function<void()> afterSave = {});
    // Writes the map into the package, naming the content it needs, tells
    // the targets (so that the map cache offers the saved map at once),
    // clears the history's Modified and tells the local participant.
    // ArgumentNullError for a null package; the save's errors pass out.
    static void ResetSlotEntry(GridMap& map, const std::shared_ptr<WritableContentPackage>& package,
                               SimulationWorld& world, const EditorMapTargets& maps);
    // Logs the failure, sets SaveStarted and opens a notice whose button
    // clears it.
    static void ReportSaveError(const std::exception& error, SimulationWorld& world);
    // Writes the world's cell marks beside the world's own map after a
    // save; nothing when there are none, or for another map (a new map has
    // no marks of its own).
    static void SaveOverlayMarks(const GridMap& map, SimulationWorld& world);

    // The folders of the targets that are folders and can be written to: a
    // new, uniquely named file is created there exclusively and removed.
    static std::vector<SaveDirectory> WritableDirectories(const EditorMapTargets& maps);
    // Whether the text can be a file name of its own in a folder.
    static bool IsSingleFileName(std::string_view name);
    // The message key of why a typed file name is refused: none for a
    // name that can be saved under and for an empty one (nothing typed
    // yet), the reserved key for "." and "..", the refused key otherwise.
    static std::optional<std::string_view> FileNameProblem(std::string_view name);

    // Dialog state.
    ChoiceButtonControl& FlagsButton() const noexcept { return *flagsButton_; }
    ChoiceButtonControl& DirectoryButton() const noexcept { return *directoryButton_; }
    ChoiceButtonControl& TypeButton() const noexcept { return *typeButton_; }
    const std::shared_ptr<WidgetNode>& FlagsPanel() const noexcept { return flagsPanel_; }
    const std::vector<SaveDirectory>& Directories() const noexcept { return directories_; }
    const SaveDirectory* SelectedDirectory() const noexcept { return selected_; }
    void SelectDirectory(const SaveDirectory* directory) noexcept { selected_ = directory; }
    const OrderedMap<int32_t, FileTypeInfo>& FileTypes() const noexcept { return fileTypes_; }
    int32_t FileType() const noexcept { return fileType_; }
    TextInputControl& FileNameInput() const noexcept { return *fileNameInput_; }
    TextInputControl& FirstTextInput() const noexcept { return *firstTextInput_; }
    TextInputControl& SecondTextInput() const noexcept { return *secondTextInput_; }

    void ShowFlags();
    void ShowDirectories();
    void ShowFileTypes();
    // True while a text is empty, no folder is chosen or the file name is
    // not a single name.
    bool SaveDisabled() const;
    // The folder's path joined with the file name and the type's extension,
    // made absolute and normal. InvalidOperationError without a folder.
    std::string TargetPath() const;
    // Does nothing while SaveDisabled.
    void SaveClicked();
    // Cancel closes the dialog and runs this in place of the exit callback
    // (the new map's dialog keeps its unsaved map this way); an empty one
    // gives the exit callback back.
    void SetCancelAction(ExitCallback action) { cancelAction_ = std::move(action); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    struct SaveJob;

private:
    std::shared_ptr<WidgetNode> BuildFlagsPanel();
    void ChooseDefaultDirectory();

    GridMap* map_;
    SimulationWorld* world_;
    EditorMapTargets* maps_;
    SaveCallback onSave_;
    ExitCallback onExit_;
    ExitCallback cancelAction_;
    std::optional<TextEntryList> players_;
    std::optional<TextEntryList> entities_;

    TextInputControl* firstTextInput_;
    TextInputControl* secondTextInput_;
    TextInputControl* fileNameInput_;
    ChoiceButtonControl* flagsButton_;
    ChoiceButtonControl* directoryButton_;
    ChoiceButtonControl* typeButton_;
    std::shared_ptr<WidgetNode> flagsPanel_;
    std::vector<SaveDirectory> directories_;
    const SaveDirectory* selected_ = nullptr;
    OrderedMap<int32_t, FileTypeInfo> fileTypes_;
    int32_t fileType_ = ArchiveType;
};

} // namespace Veltor::Common
