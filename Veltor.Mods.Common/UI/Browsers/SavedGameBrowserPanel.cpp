/*
 * Runs the window that lists saved games and saves, loads, renames or deletes them. The
 * constructor wires the buttons, fills the list from the save folder and subscribes to the
 * game-started event last; from then on the widgets and dialogs call back into the panel. The
 * selection, the list of files, the paths shared with the rows and the row keys describe the same
 * files and have to change together. Dialog actions outlive the call that opened them, so they
 * check a shared live flag before touching the panel. Closing the window disposes the panel, so
 * whatever runs afterwards works on copies.
 */
#include "Veltor.Mods.Common/UI/Browsers/SavedGameBrowserPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ContentMapCache.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Hosting/CommandStreamRecorder.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/FileMove.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/StandardDialogs.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <system_error>
#include <utility>

namespace Veltor::Common {

namespace SavedGameBrowserPanelDetail {

constexpr std::string_view Owner = "The saved-game window";

template <class T>
T& Child(WidgetNode& below, std::string_view id) {
    return RequiredWidget<T>(below, id, Owner);
}

// A cancel button closes its dialog only when it has an action.
void DoNothing() {}

// Unreadable counts as missing.
bool FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error) && !error;
}

// Drops only the last extension, so it undoes PathOf even for a name with dots in it.
std::string ShownName(const std::filesystem::path& path) { return path.stem().string(); }

// The saved files directly in the folder, in listing order; none when the
// folder cannot be read.
std::vector<std::filesystem::path> SavedFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    // A listing error ends the loop but keeps the files found up to then.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        // Has its own error code: an entry whose type cannot be read is skipped without ending the
        // whole listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if (it->path().extension() == SavedGameBrowserPanel::FileExtension) found.push_back(it->path());
    }
    return found;
}

// A file whose time cannot be read gets the earliest possible time, which puts it at the end of
// the newest-first list.
std::filesystem::file_time_type LastWriteOf(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, error);
    return error ? std::filesystem::file_time_type::min() : time;
}

std::string DateText(std::filesystem::file_time_type time) {
    const auto system = std::chrono::file_clock::to_sys(time);
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return std::string();
    char text[64];
    // The length is 0 when the text does not fit the buffer, which gives an empty date instead of
    // a cut one.
    const std::size_t length = std::strftime(text, sizeof text, SavedGameBrowserPanel::DateFormat, &local);
    return std::string(text, length);
}

// The host refuses to save or load under a name it does not take; a name
// it would refuse must not reach it, nor be given to a file.
bool HostTakesName(std::string_view fileName) {
    // Only the refusal of the name turns into false; an error of another kind passes on to the
    // caller.
    try {
        (void)Server::ValidateSaveName(fileName);
        return true;
    } catch (const ArgumentError&) {
        return false;
    }
}

// Null when the row's key holds something other than a string; RowsWithKey passes over such rows.
const std::string* KeyText(const ListRowControl& row) { return std::any_cast<std::string>(&row.Key.Value()); }

// Collects the rows before the caller acts on them, because DeleteFile removes them from the very
// list walked here. The pointers are borrowed and end with the row.
std::vector<ListRowControl*> RowsWithKey(WidgetNode& list, const std::string& key) {
    std::vector<ListRowControl*> rows;
    for (const std::shared_ptr<WidgetNode>& child : list.Children())
        if (auto* row = TypeCast<ListRowControl>(child.get())) {
            const std::string* text = KeyText(*row);
            if (text != nullptr && *text == key) rows.push_back(row);
        }
    return rows;
}

} // namespace SavedGameBrowserPanelDetail

SavedGameBrowserPanel::Source SavedGameBrowserPanel::SourceOf(ContentContext& content) {
    Source source;
    // Without a manifest the save folder is looked up with an empty version.
    const std::string version = content.Manifest() != nullptr ? content.Manifest()->Metadata().Version() : "";
    source.Folder = Server::SaveDirectoryFor(PlatformPaths::DefaultSupportDirectory(), content.PackageId(), version,
                                             content.Storage());
    source.Identity = content.Storage();
    // Without a map cache MapStatus stays empty, and LoadSelected then starts nothing. The
    // function keeps a plain pointer, so the cache has to outlive the source.
    if (ContentMapCache* maps = content.MapCache())
        source.MapStatus = [maps](const std::string& mapId) { return maps->Get(mapId).Status; };
    source.StartGame = [](const std::string& mapId, std::vector<CommandRecord> commands) {
        ApplicationCore::StartMapOnLocalGame(mapId, std::move(commands));
    };
    return source;
}

// The order matters: the templates are cloned before the list is emptied, the name field is set
// before SelectFirst writes to it, and the event is subscribed once nothing above can fail any
// more. The world is borrowed and needed only in save mode, where the save actions keep using it
// while the window is open.
SavedGameBrowserPanel::SavedGameBrowserPanel(WidgetNode& widget, Source source, Action onExit, Action onStart,
                                             bool saveMode, SimulationWorld* world)
    : fileList_(&SavedGameBrowserPanelDetail::Child<WidgetNode>(widget, FileListId)), source_(std::move(source)),
      onExit_(std::move(onExit)), onStart_(std::move(onStart)), saveMode_(saveMode) {
    ClickableControl& back = SavedGameBrowserPanelDetail::Child<ClickableControl>(widget, BackButtonId);
    back.SetClickAction([this] { CloseAndRun(onExit_); });
    // Cloned because LoadFileList removes the list's children, these templates among them; the
    // rows are later built from the clones.
    fileRowTemplate_ = SavedGameBrowserPanelDetail::Child<WidgetNode>(*fileList_, FileRowTemplateId).Clone();
    newFileRowTemplate_ = SavedGameBrowserPanelDetail::Child<WidgetNode>(*fileList_, NewFileRowTemplateId).Clone();

    if (saveMode_) {
        if (world == nullptr || world->Map() == nullptr)
            throw NullReferenceError("The saved-game window needs a match with a map to save.");
        SavedGameBrowserPanelDetail::Child<WidgetNode>(widget, SaveModeId).Visible = true;
        const std::string& title = world->Map()->Title;
        defaultName_ = title;
        // Looks for the first free name. With the title itself and number 1 both taken, the loop
        // goes on to number 2 and stops there if that file does not exist.
        for (int32_t number = 1; SavedGameBrowserPanelDetail::FileExists(PathOf(defaultName_)); ++number)
            defaultName_ = fmt::format("{}{}{}{}", title, SuffixOpen, number, SuffixClose);

        nameField_ = &SavedGameBrowserPanelDetail::Child<TextInputControl>(widget, NameFieldId);
        ClickableControl& save = SavedGameBrowserPanelDetail::Child<ClickableControl>(widget, SaveButtonId);
        save.Visible = true;
        save.IsDisabled = [field = nameField_] { return field->Text().empty(); };
        save.SetClickAction([this, world] { SaveAs(*world); });
        WidgetNode& container = SavedGameBrowserPanelDetail::Child<WidgetNode>(widget, NameContainerId);
        container.Visible = true;
        // Gives the name field its room by shortening the list by the same height.
        fileList_->Bounds.Height -= container.Bounds.Height;
        // Enter and Escape typed in the name field are handed to the save and back buttons, whose
        // key handling then decides.
        nameField_->OnEnterKey = [button = &save](const KeyboardInput& input) { return button->HandleKey(input); };
        nameField_->OnEscapeKey = [button = &back](const KeyboardInput& input) { return button->HandleKey(input); };
    } else {
        SavedGameBrowserPanelDetail::Child<WidgetNode>(widget, LoadModeId).Visible = true;
        ClickableControl& load = SavedGameBrowserPanelDetail::Child<ClickableControl>(widget, LoadButtonId);
        load.Visible = true;
        load.IsDisabled = [this] { return !selected_.has_value(); };
        load.SetClickAction([this] { LoadSelected(); });
    }

    if (SavedGameBrowserPanelDetail::FileExists(source_.Folder)) LoadFileList(world);

    ClickableControl& rename = SavedGameBrowserPanelDetail::Child<ClickableControl>(widget, RenameButtonId);
    rename.IsDisabled = [this] { return !selected_.has_value(); };
    rename.SetClickAction([this] {
        if (!selected_) return;
        // Taken when the dialog opens, so the rename applies to this file even if the selection
        // changes before the player accepts. The check of the new name gets a copy of the folder
        // and not the panel, so it does not depend on the panel being alive.
        const std::string oldName = SavedGameBrowserPanelDetail::ShownName(*selected_);
        ShowTextInputDialog(
            RenameTitleKey, RenamePromptKey, oldName,
            [this, live = live_, oldName](const std::string& newName) {
                if (*live) Rename(oldName, newName);
            },
            {}, RenameAcceptKey, {},
            [folder = source_.Folder, oldName](const std::string& text) { return CanRenameTo(folder, oldName, text); });
    });
    ClickableControl& remove = SavedGameBrowserPanelDetail::Child<ClickableControl>(widget, DeleteButtonId);
    remove.IsDisabled = [this] { return !selected_.has_value(); };
    remove.SetClickAction([this] { ConfirmDelete(); });
    ClickableControl& removeAll = SavedGameBrowserPanelDetail::Child<ClickableControl>(widget, DeleteAllButtonId);
    removeAll.IsDisabled = [this] { return files_.empty(); };
    removeAll.SetClickAction([this] { ConfirmDeleteAll(); });

    // Needs the finished file list, since load mode selects its first entry.
    SelectFirst();
    // Last: a window that failed above leaves no handler behind.
    gameStartedHandler_ = ApplicationCore::GameStarted().Add([this, live = live_] {
        if (*live) OnGameStarted();
    });
    // Tells Dispose that there is a handler to remove.
    subscribed_ = true;
}

SavedGameBrowserPanel::~SavedGameBrowserPanel() { Dispose(true); }

// Takes effect once: an explicit call clears the mark, and the destructor's call then returns at
// once. Clearing the live flag reaches every dialog action still holding a copy of it, which then
// does nothing.
void SavedGameBrowserPanel::Dispose(bool disposing) {
    if (!disposing || !subscribed_) return;
    subscribed_ = false;
    *live_ = false;
    ApplicationCore::GameStarted().Remove(gameStartedHandler_);
}

// Loaded content is required in both modes; the world may be null when loading, and the
// constructor checks it when saving.
std::unique_ptr<SavedGameBrowserPanel> SavedGameBrowserPanel::Create(WidgetNode& widget, const Action& onExit,
                                                                     const Action& onStart, const bool& saveMode,
                                                                     SimulationWorld* const& world) {
    ContentContext* content = ApplicationCore::Content();
    if (content == nullptr) throw InvalidOperationError("The saved-game window needs loaded content.");
    return std::make_unique<SavedGameBrowserPanel>(widget, SourceOf(*content), onExit, onStart, saveMode, world);
}

// Appends the extension instead of replacing one: "v1.2" keeps its ".2", which replace_extension
// would cut off.
std::filesystem::path SavedGameBrowserPanel::PathOf(std::string_view shownName) const {
    return source_.Folder / (std::string(shownName) + std::string(FileExtension));
}

// The argument is usually a member of this panel, and closing the window may end the panel, so the
// action is copied first. Callers must not touch the panel after this returns.
void SavedGameBrowserPanel::CloseAndRun(const Action& action) {
    const Action run = action;
    WidgetRoot::Instance().CloseWindow();
    if (run) run();
}

// Builds the rows and, in the same order, files_ and rowPaths_. Both are only appended to, so this
// relies on running once, with them empty.
void SavedGameBrowserPanel::LoadFileList(SimulationWorld* world) {
    fileList_->RemoveChildren();
    if (saveMode_) {
        // The row for a new file counts as selected while no existing file is, so an empty
        // selection has a visible meaning in save mode. Its double tap does nothing.
        fileList_->AddChild(ListRowControl::FromTemplateWithExtra(
            newFileRowTemplate_.get(), [this] { return !selected_.has_value(); }, [this] { Select(std::nullopt); },
            [] {}));
    }

    struct Listed {
        std::filesystem::path Path;
        std::filesystem::file_time_type Time;
    };
    std::vector<Listed> listed;
    for (std::filesystem::path& path : SavedGameBrowserPanelDetail::SavedFilesIn(source_.Folder)) {
        // Read before the path is moved into the list; afterwards the path would no longer name
        // the file.
        const std::filesystem::file_time_type time = SavedGameBrowserPanelDetail::LastWriteOf(path);
        listed.push_back({std::move(path), time});
    }
    // Newest first; the path orders files of one time, whatever the listing.
    std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        if (a.Time != b.Time) return a.Time > b.Time;
        return a.Path.native() < b.Path.native();
    });

    bool logged = false;
    for (const Listed& file : listed) {
        // Opens and reads the file, so the cost of building the list grows with the number of
        // saves.
        const int32_t code = ValidateFile(file.Path, source_.Identity);
        if (code != 0) {
            if (!logged)
                WriteLogLine(LogChannel,
                             fmt::format("The saved game {} cannot be loaded (code {}).", file.Path.string(), code));
            // Only the first refused file is logged, however many follow.
            logged = true;
            // A refused file gets no row and no place in files_, so deleting all leaves it on
            // disk. Its name still counts as taken, because SaveAs, CanRenameTo and the default
            // name look at the folder itself.
            continue;
        }
        // Follows the sorted order, so the front is the newest loadable file.
        files_.push_back(file.Path);
        // The row's path changes when the file is renamed.
        auto rowPath = std::make_shared<std::filesystem::path>(file.Path);
        Action doubleTap;
        // Saving by double tap takes its name from the text field, not from the row; Select is
        // what puts the row's name there.
        if (saveMode_)
            doubleTap = [this, world] { SaveAs(*world); };
        else
            doubleTap = [this] { LoadSelected(); };
        // The key is the full path as text. RowsWithKey finds the row by it, so a rename has to
        // update it as well.
        std::shared_ptr<ListRowControl> row = ListRowControl::FromTemplateWithKey(
            file.Path.string(), fileRowTemplate_.get(), [this, rowPath] { return selected_ == *rowPath; },
            [this, rowPath] { Select(*rowPath); }, std::move(doubleTap));
        row->IsVisible = [] { return true; };
        if (auto* name = row->GetById<HintLabelControl>(RowNameId))
            BindTruncatedLabelText(*name, SavedGameBrowserPanelDetail::ShownName(file.Path));
        if (auto* date = row->GetById<TextLabelControl>(RowDateId)) {
            const std::string text = SavedGameBrowserPanelDetail::DateText(file.Time);
            date->TextSource = [text]() -> std::optional<std::string> { return text; };
        }
        // The row's two functions hold the same pointer, so Rename reaches them by writing through
        // this one.
        rowPaths_.push_back(std::move(rowPath));
        fileList_->AddChild(row);
    }
}

// No path means nothing selected in load mode and a new file in save mode, where the name field
// then shows the default name. Choosing a row in save mode replaces whatever was typed.
void SavedGameBrowserPanel::Select(std::optional<std::filesystem::path> path) {
    selected_ = std::move(path);
    if (!saveMode_) return;
    nameField_->SetText(selected_ ? SavedGameBrowserPanelDetail::ShownName(*selected_) : defaultName_);
    nameField_->CursorPosition = nameField_->TextLength();
}

// Load mode takes the newest file, or nothing from an empty list, which disables the load, rename
// and delete buttons. Save mode starts on a new file with the cursor at the end of its name, ready
// for typing.
void SavedGameBrowserPanel::SelectFirst() {
    if (!saveMode_) {
        Select(files_.empty() ? std::nullopt : std::optional<std::filesystem::path>(files_.front()));
        return;
    }
    Select(std::nullopt);
    nameField_->TakeKeyboardFocus();
    nameField_->CursorPosition = nameField_->TextLength();
}

// Removes the file first and forgets it only after that worked. The path must be a copy, not a
// reference to selected_ or into files_, because both are changed here while it is still being
// compared; the callers see to that.
bool SavedGameBrowserPanel::DeleteFile(const std::filesystem::path& path) {
    std::error_code error;
    // remove returns false without an error when there was no such file. That is reported as a
    // failure too, and the row stays.
    if (!std::filesystem::remove(path, error) || error) {
        const std::string reason = error ? error.message() : std::string("the file is gone");
        WriteLogLine(LogChannel, fmt::format("Deleting the saved game {} failed: {}", path.string(), reason));
        NotificationLog::AddLine(DeleteFailedNoticeKey,
                                 {"name", SavedGameBrowserPanelDetail::ShownName(path), "reason", reason});
        return false;
    }
    if (selected_ == path) Select(std::nullopt);
    for (ListRowControl* row : SavedGameBrowserPanelDetail::RowsWithKey(*fileList_, path.string()))
        fileList_->RemoveChild(row);
    std::erase(files_, path);
    std::erase_if(rowPaths_, [&](const std::shared_ptr<std::filesystem::path>& p) { return *p == path; });
    return true;
}

// Moves the file first, so a failed move leaves the list as it was. After that files_, the shared
// row paths, the row keys and the selection all change from the old path to the new one; missing
// one would leave a row that cannot be highlighted, found or deleted. The file keeps its place in
// the list.
void SavedGameBrowserPanel::Rename(const std::string& oldName, const std::string& newName) {
    const std::filesystem::path from = PathOf(oldName);
    const std::filesystem::path to = PathOf(newName);
    try {
        MoveFileNoReplace(from, to);
    } catch (const Error& error) {
        WriteLogLine(LogChannel, fmt::format("Renaming the saved game {} failed: {}", from.string(), error.what()));
        NotificationLog::AddLine(RenameFailedNoticeKey, {"name", oldName, "reason", std::string(error.what())});
        return;
    }
    std::replace(files_.begin(), files_.end(), from, to);
    // Each row's select and highlight functions read this shared path, so they follow the rename
    // without being rebuilt.
    for (const std::shared_ptr<std::filesystem::path>& rowPath : rowPaths_)
        if (*rowPath == from) *rowPath = to;
    // The rows are still found under the old key, which is replaced only inside this loop.
    for (ListRowControl* row : SavedGameBrowserPanelDetail::RowsWithKey(*fileList_, from.string())) {
        row->Key = to.string();
        if (auto* name = row->GetById<HintLabelControl>(RowNameId)) BindTruncatedLabelText(*name, newName);
    }
    if (selected_ == from) selected_ = to;
}

// A name that is refused ends the call without a message and leaves the window open. The checks
// are made on the name with its extension, since that is what the host receives.
void SavedGameBrowserPanel::SaveAs(SimulationWorld& world) {
    const std::string typed = nameField_->Text();
    const std::string name = typed + std::string(FileExtension);
    if (!IsValidFileName(name) || !SavedGameBrowserPanelDetail::HostTakesName(name)) return;
    // Holds the panel and the world by reference. It may run at once or after the player confirms
    // overwriting, and in the second case only behind the live check.
    auto save = [this, &world, name] {
        world.RequestSaveGame(name);
        CloseAndRun(onExit_);
    };
    if (!SavedGameBrowserPanelDetail::FileExists(source_.Folder / name)) {
        save();
        return;
    }
    ShowConfirmationDialog(
        OverwriteTitleKey, OverwriteTextKey, {}, {"name", typed},
        [live = live_, save] {
            if (*live) save();
        },
        OverwriteAcceptKey, SavedGameBrowserPanelDetail::DoNothing);
}

// Checks the file again, because it may have changed or gone since the list was built. A file that
// fails is reported; one that names no map, or a map that is not available, ends the call without
// a notice.
void SavedGameBrowserPanel::LoadSelected() {
    if (!selected_) return;
    std::optional<std::string> mapId;
    const int32_t code = ValidateFile(*selected_, source_.Identity, &mapId);
    if (code != 0) {
        ReportLoadFailure(code, LoadReasonKey);
        return;
    }
    // A save without global settings passes the check but leaves the map unset.
    if (!mapId || mapId->empty()) return;
    if (!source_.MapStatus || source_.MapStatus(*mapId) != ContentMapCache::AvailableStatus) return;

    // Built before the window closes, because it reads the selection.
    std::vector<CommandRecord> commands = LoadCommands(selected_->filename().string());
    // Closing the window disposes this panel: what the start needs is copied.
    const auto start = source_.StartGame;
    const std::string map = *mapId;
    WidgetRoot::Instance().CloseWindow();
    if (start) start(map, std::move(commands));
}

void SavedGameBrowserPanel::OnGameStarted() { CloseAndRun(onStart_); }

void SavedGameBrowserPanel::ConfirmDelete() {
    if (!selected_) return;
    // Copied so that the dialog deletes the file it named, whatever is selected by then, and so
    // that DeleteFile does not get a reference to the selection it clears.
    const std::filesystem::path path = *selected_;
    ShowConfirmationDialog(
        DeleteTitleKey, DeleteTextKey, {}, {"name", SavedGameBrowserPanelDetail::ShownName(path)},
        [this, live = live_, path] {
            if (!*live || !DeleteFile(path)) return;
            // Deleting the last file closes the window in load mode, where nothing is left to
            // choose. Save mode stays open, since a new file can still be saved.
            if (!files_.empty() || saveMode_)
                SelectFirst();
            else
                CloseAndRun(onExit_);
        },
        DeleteAcceptKey, SavedGameBrowserPanelDetail::DoNothing);
}

void SavedGameBrowserPanel::ConfirmDeleteAll() {
    // The count is the one at the time of asking; the files deleted are those listed when the
    // player accepts.
    ShowConfirmationDialog(
        DeleteAllTitleKey, DeleteAllTextKey, {}, {"count", static_cast<int32_t>(files_.size())},
        [this, live = live_] {
            if (!*live) return;
            bool all = true;
            // Walks a copy, because DeleteFile erases from files_ itself.
            for (const std::filesystem::path& path : std::vector<std::filesystem::path>(files_))
                all = DeleteFile(path) && all;
            // A file that stayed keeps the window open on what is left.
            if (all)
                CloseAndRun(onExit_);
            else
                SelectFirst();
        },
        DeleteAllAcceptKey, SavedGameBrowserPanelDetail::DoNothing);
}

bool SavedGameBrowserPanel::HasLoadableFile(ContentContext& content) {
    const Source source = SourceOf(content);
    return HasLoadableFile(source.Folder, source.Identity);
}

// Applies the same test as the window's list, so true means that list would have at least one
// file. It stops at the first one that loads and reads no further.
bool SavedGameBrowserPanel::HasLoadableFile(const std::filesystem::path& folder, const StorageKey& identity) {
    if (!SavedGameBrowserPanelDetail::FileExists(folder)) return false;
    for (const std::filesystem::path& path : SavedGameBrowserPanelDetail::SavedFilesIn(folder))
        if (ValidateFile(path, identity) == 0) return true;
    return false;
}

bool SavedGameBrowserPanel::IsValidFileName(std::string_view name) { return StorageKey::IsValidFileName(name); }

// Needs no panel, so the dialog can call it at any time. It refuses an unchanged name, and it
// tests the separators before the name is joined to the folder, where a slash would point to
// another directory.
bool SavedGameBrowserPanel::CanRenameTo(const std::filesystem::path& folder, std::string_view oldName,
                                        std::string_view newName) {
    if (newName == oldName || newName.empty() || newName.find('\0') != std::string_view::npos ||
        newName.find('/') != std::string_view::npos)
        return false;
    const std::string fileName = std::string(newName) + std::string(FileExtension);
    if (!IsValidFileName(fileName) || !SavedGameBrowserPanelDetail::HostTakesName(fileName)) return false;
    std::error_code error;
    // A folder that cannot be examined counts as a refusal here, unlike in FileExists, where an
    // error means the file is missing.
    const bool taken = std::filesystem::exists(folder / fileName, error);
    return !taken && !error;
}

// Returns 0 for a file that can be loaded, 2 when reading it throws, and otherwise the code of the
// key comparison. The map is written only on 0 and only if the save has global settings; in the
// other cases the caller's value stays as it was.
int32_t SavedGameBrowserPanel::ValidateFile(const std::filesystem::path& path, const StorageKey& identity,
                                            std::optional<std::string>* mapId) {
    try {
        const CommandStreamRecorder save = CommandStreamRecorder::Load(path);
        const int32_t code = save.CompareContentKey(identity);
        if (code == 0 && mapId != nullptr && save.GlobalSettings) *mapId = save.GlobalSettings->MapId;
        return code;
    } catch (const Error&) {
        return 2;
    }
}

void SavedGameBrowserPanel::ReportLoadFailure(int32_t code, std::string_view reasonKey) {
    // Only code 1 is shown as incompatible; the rest, such as 2 for an unreadable file, get the
    // general notice.
    NotificationLog::AddLine(code == 1 ? IncompatibleNoticeKey : LoadFailedNoticeKey,
                             {"reason", LocalizeText(reasonKey)});
}

// The command that loads the save comes before the one that reports the client ready. The save is
// named by its file name alone, without the folder.
std::vector<CommandRecord> SavedGameBrowserPanel::LoadCommands(const std::string& fileName) {
    std::vector<CommandRecord> commands;
    commands.push_back(CommandRecord::CreateNamed(std::string(Server::LoadGameName), true, fileName));
    commands.push_back(CommandRecord::CreateImmediate(std::string(StartCommandPrefix) +
                                                      TypedObjectSaver::FormatValueAsText(ClientState::Ready)));
    return commands;
}

const TypeInfo& SavedGameBrowserPanel::StaticType() {
    // Built on the first call and kept. The argument keys must stand in the order of Create's
    // parameters: widget, exit action, start action, save mode, world.
    static const TypeInfo& info =
        TypeInfo::Describe<SavedGameBrowserPanel>("SavedGameBrowserPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, OnExitArgument, OnStartArgument, SaveModeArgument, WorldArgument},
                         &SavedGameBrowserPanel::Create);
    return info;
}

} // namespace Veltor::Common
