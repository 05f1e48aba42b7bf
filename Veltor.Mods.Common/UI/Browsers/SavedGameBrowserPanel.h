#pragma once

// The window that lists the saved games of the loaded content. In save mode
// the player types or picks a name and the running match is saved under it
// (asking first before a file is replaced); in load mode the player picks a
// file and a local game starts on its map with the host's load and start
// commands. In both modes a file can be renamed, deleted, or all of them
// deleted, each destructive step behind a confirmation.
//
// Only files that load and belong to the content are listed, newest first.
// A rename or delete that fails tells the player and leaves the list as it
// was. The window closes and the start action runs when a game starts while
// it is open.

#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Network/Commands/LobbyCommandNames.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Event.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class CommandRecord;
class ContentContext;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ClickableControl;
class TextInputControl;

class SavedGameBrowserPanel final : public WidgetLogic {
public:
    static constexpr std::string_view BackButtonId = "BACK_BUTTON";
    static constexpr std::string_view FileListId = "GAME_LIST";
    // Children of the list, taken out of it once.
    static constexpr std::string_view FileRowTemplateId = "GAME_TEMPLATE";
    static constexpr std::string_view NewFileRowTemplateId = "NEW_TEMPLATE";
    // Children of a file row.
    static constexpr std::string_view RowNameId = "TITLE";
    static constexpr std::string_view RowDateId = "DATE";
    static constexpr std::string_view SaveModeId = "SAVE_TITLE";
    static constexpr std::string_view LoadModeId = "LOAD_TITLE";
    static constexpr std::string_view SaveButtonId = "SAVE_BUTTON";
    static constexpr std::string_view LoadButtonId = "LOAD_BUTTON";
    static constexpr std::string_view NameContainerId = "GAME_NAME_CONTAINER";
    static constexpr std::string_view NameFieldId = "GAME_NAME";
    static constexpr std::string_view RenameButtonId = "RENAME_BUTTON";
    static constexpr std::string_view DeleteButtonId = "DELETE_BUTTON";
    static constexpr std::string_view DeleteAllButtonId = "DELETE_ALL_BUTTON";

    static constexpr std::string_view OnExitArgument = "onExit";
    static constexpr std::string_view OnStartArgument = "onStart";
    static constexpr std::string_view SaveModeArgument = "isSavePanel";
    // SimulationWorld*: the match to save; null in load mode.
    static constexpr std::string_view WorldArgument = "world";

    static constexpr std::string_view FileExtension = ".sav";
    // A proposed name that is taken gets "<title> (n)".
    static constexpr std::string_view SuffixOpen = " (";
    static constexpr std::string_view SuffixClose = ")";
    // strftime form of the rows' dates, in local time.
    static constexpr const char* DateFormat = "%Y-%m-%d %H:%M";
    // The host's lobby starts a game that was loaded on this word and the
    // ready state's name.
    static constexpr std::string_view StartCommandPrefix = LobbyCommandNames::SetReadyStatePrefix;

    static constexpr std::string_view LogChannel = "debug";

    static constexpr std::string_view RenameTitleKey = "saved-game-rename-title";
    static constexpr std::string_view RenamePromptKey = "saved-game-rename-prompt";
    static constexpr std::string_view RenameAcceptKey = "saved-game-rename-accept";
    static constexpr std::string_view DeleteTitleKey = "saved-game-delete-title";
    // Argument "name": the file's shown name.
    static constexpr std::string_view DeleteTextKey = "saved-game-delete-text";
    static constexpr std::string_view DeleteAcceptKey = "saved-game-delete-accept";
    static constexpr std::string_view DeleteAllTitleKey = "saved-game-delete-all-title";
    // Argument "count": the number of files.
    static constexpr std::string_view DeleteAllTextKey = "saved-game-delete-all-text";
    static constexpr std::string_view DeleteAllAcceptKey = "saved-game-delete-all-accept";
    static constexpr std::string_view OverwriteTitleKey = "saved-game-overwrite-title";
    // Argument "name": the entered name.
    static constexpr std::string_view OverwriteTextKey = "saved-game-overwrite-text";
    static constexpr std::string_view OverwriteAcceptKey = "saved-game-overwrite-accept";
    // Notices with the argument "reason": the localised reason. The first
    // for code 1 (a saved game of other content), the second for others.
    static constexpr std::string_view IncompatibleNoticeKey = "saved-game-incompatible";
    static constexpr std::string_view LoadFailedNoticeKey = "saved-game-load-failed";
    static constexpr std::string_view LoadReasonKey = "saved-game-load-reason";
    // Notices with the arguments "name" (the shown name) and "reason" (the
    // system's text).
    static constexpr std::string_view RenameFailedNoticeKey = "saved-game-rename-failed";
    static constexpr std::string_view DeleteFailedNoticeKey = "saved-game-delete-failed";

    using Action = std::function<void()>;

    // What the browser reads of the loaded content.
    struct Source {
        // The content's saved-game folder (Server::SaveDirectoryFor).
        std::filesystem::path Folder;
        StorageKey Identity = StorageKey::Default();
        // The map cache's status of a map id; the game starts only on a map
        // of status ContentMapCache::AvailableStatus. None: no map cache.
        std::function<int32_t(const std::string& mapId)> MapStatus;
        // Starts a local game on the map that runs the commands at its start
        // (ApplicationCore::StartMapOnLocalGame).
        std::function<void(const std::string& mapId, std::vector<CommandRecord> commands)> StartGame;
    };
    // The folder of the content in the platform's support directory, its
    // storage key, its map cache and the application's local game start.
    // ArgumentError for content whose id or version cannot name a folder.
    static Source SourceOf(ContentContext& content);

    // NullReferenceError for a missing child the mode uses, and for save
    // mode without a world or its map; the list fill's NullReferenceError
    // for a row template that is no list row.
    SavedGameBrowserPanel(WidgetNode& widget, Source source, Action onExit, Action onStart, bool saveMode,
                          SimulationWorld* world);
    ~SavedGameBrowserPanel() override;
    SavedGameBrowserPanel(const SavedGameBrowserPanel&) = delete;
    SavedGameBrowserPanel& operator=(const SavedGameBrowserPanel&) = delete;

    // The loaded content's (InvalidOperationError without any).
    static std::unique_ptr<SavedGameBrowserPanel> Create(WidgetNode& widget, const Action& onExit,
                                                         const Action& onStart, const bool& saveMode,
                                                         SimulationWorld* const& world);

    const std::vector<std::filesystem::path>& Files() const noexcept { return files_; }
    const std::optional<std::filesystem::path>& SelectedPath() const noexcept { return selected_; }
    const std::string& DefaultName() const noexcept { return defaultName_; }

    // Whether the content's saved-game folder holds a file that loads and
    // belongs to the content (the folder and identity of SourceOf).
    static bool HasLoadableFile(ContentContext& content);
    static bool HasLoadableFile(const std::filesystem::path& folder, const StorageKey& identity);
    // A saved file may carry the name (StorageKey::IsValidFileName): never
    // an error, whatever the bytes.
    static bool IsValidFileName(std::string_view name);
    // The rename dialog's test of the entered text: it differs from the old
    // shown name, is not empty, holds neither NUL nor '/', names a valid
    // file with the extension, and no file of that name is in the folder.
    static bool CanRenameTo(const std::filesystem::path& folder, std::string_view oldName, std::string_view newName);
    // 0 when the file loads and belongs to the content (with the map it was
    // saved on, when it names one); the key comparison's code for another
    // content's file, 2 for a file that does not load.
    static int32_t ValidateFile(const std::filesystem::path& path, const StorageKey& identity,
                                std::optional<std::string>* mapId = nullptr);
    // The notice of a load that failed with the code.
    static void ReportLoadFailure(int32_t code, std::string_view reasonKey);
    // What a local game that continues a saved game starts with: the
    // host's load command for the file name, then the ready command.
    static std::vector<CommandRecord> LoadCommands(const std::string& fileName);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    void LoadFileList(SimulationWorld* world);
    void Select(std::optional<std::filesystem::path> path);
    void SelectFirst();
    // False (with a notice) when the file could not be deleted.
    bool DeleteFile(const std::filesystem::path& path);
    void Rename(const std::string& oldName, const std::string& newName);
    void SaveAs(SimulationWorld& world);
    void LoadSelected();
    void OnGameStarted();
    // Closes the window, then runs the action (copied first: closing
    // disposes this panel).
    void CloseAndRun(const Action& action);
    std::filesystem::path PathOf(std::string_view shownName) const;
    void ConfirmDelete();
    void ConfirmDeleteAll();

    WidgetNode* fileList_;
    TextInputControl* nameField_ = nullptr;
    std::shared_ptr<WidgetNode> fileRowTemplate_;
    std::shared_ptr<WidgetNode> newFileRowTemplate_;
    std::vector<std::filesystem::path> files_;
    // Each file row's path, which a rename moves along.
    std::vector<std::shared_ptr<std::filesystem::path>> rowPaths_;
    Source source_;
    std::string defaultName_;
    std::optional<std::filesystem::path> selected_;
    Action onExit_;
    Action onStart_;
    bool saveMode_;
    EventHandlerId gameStartedHandler_{};
    bool subscribed_ = false;
    // Dialogs may outlive the window; their actions test this first.
    std::shared_ptr<bool> live_ = std::make_shared<bool>(true);
};

} // namespace Veltor::Common
