/*
 * Wires the dialog's widgets to lambdas that read the panel's state whenever they are asked, and
 * carries a save from the click to the written package. SaveClicked copies the inputs into a
 * SaveJob, because the job closes the window before it writes and may run only after a
 * confirmation is answered. BindSlotHandlers decides whether to ask first, then runs the job,
 * which picks the package and hands it to ResetSlotEntry; an exception there ends in
 * ReportSaveError and stops the steps that follow a save. The confirmation and the failure notice
 * share the edit history's SaveStarted flag, which each sets once it is open and clears when
 * answered.
 */
#include "Veltor.Mods.Common/Editor/Dialogs/SaveMapPanel.h"

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Content/Manifest/MapClassification.h"
#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/Content/Zip/WritableZipPackage.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayer.h"
#include "Veltor.Mods.Common/Editor/History/EditHistory.h"
#include "Veltor.Mods.Common/Editor/Dialogs/EditorMapTargets.h"
#include "Veltor.Mods.Common/Editor/Dialogs/MapFlag.h"
#include "Veltor.Mods.Common/Notices/NoticeOutputs.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/StandardDialogs.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <utility>

namespace Veltor::Common {

namespace SaveMapPanelDetail {

// Null when the world has no world entity or that entity carries no EditHistory, so callers test
// the result before they touch a flag.
EditHistory* HistoryOf(const SimulationWorld& world) {
    SimEntity* entity = world.WorldEntity();
    return entity != nullptr ? entity->GetOrDefault<EditHistory>() : nullptr;
}

// Trailing separators go first, so that "maps/ridge/" gives "ridge" and not an empty name. Both
// kinds of slash count as separators; a name made only of them gives an empty view. The result
// points into the argument's text and is valid only as long as that is.
std::string_view LastPathPart(std::string_view name) {
    while (!name.empty() && (name.back() == '/' || name.back() == '\\')) name.remove_suffix(1);
    const std::size_t slash = name.find_last_of("/\\");
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// Creates a file of a name nobody else uses, exclusively and without
// following links, and removes it again: an existing file is never opened
// or deleted.
bool CanCreateFilesIn(const std::filesystem::path& folder) {
    static std::atomic<uint64_t> probes{0};
    // Only a name that is already taken is worth another try, as each attempt makes a new name.
    // Any other error, such as a missing permission or a read-only file system, ends the probe at
    // once with false.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        // The process id keeps two running programs apart, the counter two probes of one program,
        // and the clock value a probe from one left behind by an earlier process with the same id.
        const std::filesystem::path probe =
            folder / fmt::format(".save-probe-{}-{}-{}", static_cast<long>(::getpid()), probes++, stamp);
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// Falls back to the plain number for a value that matches no member, so a folder always has a
// caption. The cast through uint32_t stops sign extension: -1 is compared as 4294967295, not as a
// 64-bit value with all bits set.
std::string ClassificationName(int32_t classification) {
    for (const EnumMember& member : EnumMembers(MapClassification{}))
        if (member.Bits == static_cast<uint64_t>(static_cast<uint32_t>(classification)))
            return std::string(member.Name);
    return std::to_string(classification);
}

// Gives the label lambdas that declare no return type a std::optional<std::string> result.
std::optional<std::string> LabelText(std::string text) { return std::optional<std::string>(std::move(text)); }

} // namespace SaveMapPanelDetail

// What a save needs once the dialog is gone: a confirmation may run it after
// the dialog's window closed.
struct SaveMapPanel::SaveJob {
    // The three pointers are not owned: the map, the world and the targets must live until the job
    // has run, which can be long after the click if a confirmation is open.
    GridMap* Map = nullptr;
    SimulationWorld* World = nullptr;
    EditorMapTargets* Maps = nullptr;
    std::string Title;
    std::string Author;
    // Without a value the map keeps the entries it has; an empty list that is present replaces
    // them with nothing.
    std::optional<TextEntryList> Players;
    std::optional<TextEntryList> Entities;
    int32_t FileType = ArchiveType;
    // Not called by Run. SaveClicked hands it to BindSlotHandlers as the step after a successful
    // save, while Run itself calls OnExit whether or not the save then succeeds.
    SaveCallback OnSave;
    ExitCallback OnExit;

    // Applies the typed values to the map, closes the window and only then writes. The values are
    // already on the map when writing fails, and the dialog is gone by then, so the failure is
    // told by a notice of its own. False keeps BindSlotHandlers from writing marks and calling
    // OnSave.
    bool Run(const std::string& targetPath) const {
        GridMap& map = *Map;
        map.Title = Title;
        map.SecondaryText = Author;
        if (Players.has_value()) map.FirstEntryList = *Players;
        if (Entities.has_value()) map.EntityEntries = *Entities;
        // The window closes before the save, so a failure notice opened further down is not the
        // window that this call closes.
        WidgetRoot::Instance().CloseWindow();
        if (OnExit) OnExit();
        try {
            std::shared_ptr<WritableContentPackage> package;
            // A map that lives in a folder and is saved to the same path goes back into the
            // package object it already holds, whatever FileType says. For another path, or a map
            // without a folder package, a new package is made: an archive for ArchiveType, else a
            // folder. Making the package is inside the try as well, so a path that cannot be
            // opened is reported like a failed write.
            auto own = std::dynamic_pointer_cast<FolderPackage>(map.Package);
            if (own != nullptr && own->Name() == targetPath)
                package = own;
            else if (FileType == ArchiveType)
                package = std::make_shared<WritableZipPackage>(targetPath, true);
            else
                package = std::make_shared<FolderPackage>(targetPath);
            ResetSlotEntry(map, package, *World, *Maps);
        } catch (const std::exception& error) {
            ReportSaveError(error, *World);
            return false;
        }
        return true;
    }
};

SaveMapPanel::SaveMapPanel(WidgetNode& widget, EditorMapTargets& maps, GridMap& map, SaveCallback onSave,
                           ExitCallback onExit, SimulationWorld& world, std::optional<TextEntryList> players,
                           std::optional<TextEntryList> entities)
    : map_(&map), world_(&world), maps_(&maps), onSave_(std::move(onSave)), onExit_(std::move(onExit)),
      players_(std::move(players)), entities_(std::move(entities)),
      firstTextInput_(&widget.GetByIdOrFail<TextInputControl>(TitleInputId)),
      secondTextInput_(&widget.GetByIdOrFail<TextInputControl>(AuthorInputId)),
      fileNameInput_(&widget.GetByIdOrFail<TextInputControl>(FileNameInputId)),
      flagsButton_(&widget.GetByIdOrFail<ChoiceButtonControl>(FlagsButtonId)),
      directoryButton_(&widget.GetByIdOrFail<ChoiceButtonControl>(DirectoryButtonId)),
      typeButton_(&widget.GetByIdOrFail<ChoiceButtonControl>(TypeButtonId)) {
    ClickableControl& saveButton = widget.GetByIdOrFail<ClickableControl>(SaveButtonId);
    ClickableControl& cancelButton = widget.GetByIdOrFail<ClickableControl>(CancelButtonId);

    firstTextInput_->SetText(map.Title);
    secondTextInput_->SetText(map.SecondaryText);

    flagsPanel_ = BuildFlagsPanel();
    flagsButton_->PressStarted = [this](const PointerInput&) { ShowFlags(); };

    // Filled once and not changed afterwards: selected_ and the rows of the folder list keep the
    // addresses of its elements, which adding or removing entries could leave dangling.
    directories_ = WritableDirectories(maps);
    ChooseDefaultDirectory();
    // Reads selected_ on each call, so a new choice shows without setting the label again.
    directoryButton_->LabelTextSource = [this]() {
        return SaveMapPanelDetail::LabelText(selected_ != nullptr ? selected_->Caption : LocalizeText(NoDirectoryKey));
    };
    directoryButton_->SetClickAction([this] { ShowDirectories(); });

    // The extension is what TargetPath appends. A folder's is empty, so the name "ridge" becomes
    // "ridge.vmap" as an archive and stays "ridge" as a folder.
    fileTypes_.Add(ArchiveType, FileTypeInfo{std::string(ArchiveExtension), std::string(ArchiveExtension)});
    fileTypes_.Add(FolderType, FileTypeInfo{std::string(), "<" + LocalizeText(FolderCaptionKey) + ">"});

    const auto folder = std::dynamic_pointer_cast<FolderPackage>(map.Package);
    std::string fileName;
    // A folder keeps its whole last path part, while an archive loses its extension, which
    // TargetPath adds again. A folder "maps/ridge.v2" suggests "ridge.v2"; an archive
    // "maps/ridge.vmap" suggests "ridge". A map without a package leaves the field empty, and the
    // field then takes the keyboard focus.
    if (folder != nullptr)
        fileName = std::string(SaveMapPanelDetail::LastPathPart(folder->Name()));
    else if (map.Package != nullptr)
        fileName = std::filesystem::path(map.Package->Name()).stem().string();
    fileNameInput_->SetText(fileName);
    if (fileName.empty()) fileNameInput_->TakeKeyboardFocus();
    // Archive is also the choice for a map that has no package yet.
    fileType_ = folder != nullptr ? FolderType : ArchiveType;
    typeButton_->LabelTextSource = [this]() {
        return SaveMapPanelDetail::LabelText(fileTypes_.Get(fileType_).Caption);
    };
    typeButton_->SetClickAction([this] { ShowFileTypes(); });

    // The window is held through each handler: closing it would otherwise
    // free the handler while it runs.
    const std::weak_ptr<WidgetNode> window = widget.weak_from_this();
    cancelButton.SetClickAction([this, window] {
        const std::shared_ptr<WidgetNode> held = window.lock();
        // Copied to a local before the window closes, since the callbacks are members of this
        // panel. The choice is made at the click, so SetCancelAction works after construction too.
        ExitCallback onExitNow = cancelAction_ ? cancelAction_ : onExit_;
        WidgetRoot::Instance().CloseWindow();
        if (onExitNow) onExitNow();
    });
    if (auto* error = widget.GetById<TextLabelControl>(FileNameErrorId)) {
        // Read-only folders are not offered; without any the dialog would
        // only show a disabled button, and not say why.
        error->IsVisible = [this] {
            // The same two conditions as in the text below, so the label is never shown empty. A
            // refused name takes precedence over the lack of a writable folder.
            return FileNameProblem(fileNameInput_->Text()).has_value() || directories_.empty();
        };
        error->TextSource = [this]() -> std::optional<std::string> {
            const std::optional<std::string_view> problem = FileNameProblem(fileNameInput_->Text());
            if (problem) return LocalizeText(*problem);
            return directories_.empty() ? LocalizeText(NoWritableDirectoryKey) : std::string();
        };
    }
    // Asked anew on each call, so the button follows the typing and the folder choice. SaveClicked
    // tests the same condition again for calls that do not come through the button.
    saveButton.IsDisabled = [this] { return SaveDisabled(); };
    saveButton.SetClickAction([this, window] {
        const std::shared_ptr<WidgetNode> held = window.lock();
        SaveClicked();
    });
}

SaveMapPanel::~SaveMapPanel() = default;

std::unique_ptr<SaveMapPanel> SaveMapPanel::Create(WidgetNode& widget, EditorMapTargets& maps, GridMap& map,
                                                   const SaveCallback& onSave, const ExitCallback& onExit,
                                                   SimulationWorld& world, const std::optional<TextEntryList>& players,
                                                   const std::optional<TextEntryList>& entities) {
    return std::make_unique<SaveMapPanel>(widget, maps, map, onSave, onExit, world, players, entities);
}

// Makes one check box for each map flag out of the panel's template. The boxes hold no state: they
// read and flip bits of the map's HeaderNumber directly, so a click changes the map at once and
// not on save.
std::shared_ptr<WidgetNode> SaveMapPanel::BuildFlagsPanel() {
    WidgetArgs none;
    std::shared_ptr<WidgetNode> panel = WidgetRoot::Instance().LoadWidget(FlagsPanelId, nullptr, none);
    // Taken as a shared pointer before the children are removed, so that the template outlives its
    // place in the panel and can still be cloned.
    const std::shared_ptr<WidgetNode> rowTemplate = panel->GetByIdOrFail(FlagTemplateId).shared_from_this();
    panel->RemoveChildren();
    for (const EnumMember& member : EnumMembers(MapFlag{})) {
        const auto flag = static_cast<int32_t>(member.Bits);
        // The menu background flag is offered only for a map that already has it when the dialog
        // is built; on other maps it has no box.
        if (flag == static_cast<int32_t>(MapFlag::MenuBackground) && (map_->HeaderNumber & flag) == 0) continue;
        std::shared_ptr<WidgetNode> clone = rowTemplate->Clone();
        // Compares the exact type, so a control derived from the check box is refused too. The
        // static_cast below relies on this test.
        if (&clone->Type() != &ToggleBoxControl::StaticType())
            throw InvalidCastError(fmt::format("The map flag template '{}' is a {}, not a check box.", FlagTemplateId,
                                               clone->Type().Name()));
        auto& box = static_cast<ToggleBoxControl&>(*clone);
        // The flag's message ("editor-save-flag-" and its name in lower
        // case), read once.
        const std::string name = LocalizeText(fmt::format("editor-save-flag-{}", AsciiLowerCase(member.Name)));
        box.LabelTextSource = [name]() { return SaveMapPanelDetail::LabelText(name); };
        box.CheckedSource = [this, flag] { return (map_->HeaderNumber & flag) == flag; };
        // Flips only this flag's bits: with flag 4, a HeaderNumber of 5 becomes 1, and the next
        // click makes it 5 again.
        box.Activated = [this, flag] { map_->HeaderNumber ^= flag; };
        panel->AddChild(clone);
    }
    return panel;
}

// Tries three rules in turn: the first folder that can resolve the map package's full name, then
// the first that contains its last path part, then the one with the lowest classification. A map
// without a package gets no default, so selected_ stays null and saving stays disabled until a
// folder is picked.
void SaveMapPanel::ChooseDefaultDirectory() {
    if (map_->Package == nullptr || directories_.empty()) return;
    const std::string name = map_->Package->Name();
    for (const SaveDirectory& directory : directories_)
        if (directory.Package->ResolveName(name).has_value()) {
            selected_ = &directory;
            return;
        }
    const std::string_view last = SaveMapPanelDetail::LastPathPart(name);
    for (const SaveDirectory& directory : directories_)
        if (directory.Package->Contains(last)) {
            selected_ = &directory;
            return;
        }
    selected_ = &directories_.front();
    for (const SaveDirectory& directory : directories_)
        if (directory.Classification < selected_->Classification) selected_ = &directory;
}

std::vector<SaveDirectory> SaveMapPanel::WritableDirectories(const EditorMapTargets& maps) {
    std::vector<SaveDirectory> directories;
    for (const EditorMapTargets::Folder& folder : maps.MapFolders()) {
        auto package = std::dynamic_pointer_cast<FolderPackage>(folder.Package);
        // Archives among the targets are skipped before the probe, which needs a directory path to
        // create its file in.
        if (package == nullptr || !SaveMapPanelDetail::CanCreateFilesIn(package->Path())) continue;
        directories.push_back(SaveDirectory{package, SaveMapPanelDetail::ClassificationName(folder.Classification),
                                            folder.Classification});
    }
    return directories;
}

bool SaveMapPanel::IsSingleFileName(std::string_view name) { return StorageKey::IsValidFileName(name); }

// The returned views refer to the class's constants, so they stay valid after the checked name is
// gone. An empty name gives no message here but is still refused by SaveDisabled.
std::optional<std::string_view> SaveMapPanel::FileNameProblem(std::string_view name) {
    if (name.empty() || IsSingleFileName(name)) return std::nullopt;
    if (name == "." || name == "..") return NameReservedKey;
    return NameRefusedKey;
}

// The one panel built in the constructor is attached each time; the one still open is removed
// first.
void SaveMapPanel::ShowFlags() {
    flagsButton_->RemovePanel();
    flagsButton_->AttachPanel(flagsPanel_);
}

void SaveMapPanel::ShowDirectories() {
    // The options are addresses of the elements in directories_, so a row is the chosen one when
    // its pointer equals selected_, and two folders with the same caption stay distinct.
    std::vector<const SaveDirectory*> options;
    for (const SaveDirectory& directory : directories_) options.push_back(&directory);
    directoryButton_->ShowOptions<const SaveDirectory*>(
        OptionListTemplateId, OptionListHeight, options,
        [this](const SaveDirectory* const& directory, const WidgetNode& rowTemplate) {
            auto row = ListRowControl::FromTemplate(
                &rowTemplate, [this, directory] { return selected_ == directory; },
                [this, directory] { selected_ = directory; });
            row->GetByIdOrFail<TextLabelControl>(RowLabelId).TextSource = [directory]() {
                return SaveMapPanelDetail::LabelText(directory->Caption);
            };
            return std::shared_ptr<WidgetNode>(row);
        });
}

void SaveMapPanel::ShowFileTypes() {
    std::vector<int32_t> options;
    for (const auto& [type, info] : fileTypes_) options.push_back(type);
    typeButton_->ShowOptions<int32_t>(
        OptionListTemplateId, OptionListHeight, options, [this](const int32_t& type, const WidgetNode& rowTemplate) {
            const std::string caption = fileTypes_.Get(type).Caption;
            auto row = ListRowControl::FromTemplate(
                &rowTemplate, [this, type] { return fileType_ == type; },
                [this, type, caption] {
                    fileType_ = type;
                    // From the first choice on, the button shows this stored caption instead of
                    // looking it up by fileType_. The two agree because the line above sets the
                    // type in the same click.
                    typeButton_->LabelTextSource = [caption]() { return SaveMapPanelDetail::LabelText(caption); };
                });
            row->GetByIdOrFail<TextLabelControl>(RowLabelId).TextSource = [caption]() {
                return SaveMapPanelDetail::LabelText(caption);
            };
            return std::shared_ptr<WidgetNode>(row);
        });
}

bool SaveMapPanel::SaveDisabled() const {
    if (fileNameInput_->Text().empty() || firstTextInput_->Text().empty() || secondTextInput_->Text().empty())
        return true;
    return selected_ == nullptr || !IsSingleFileName(fileNameInput_->Text());
}

// The extension is appended and never replaces part of the name: "ridge.v2" as an archive ends in
// "ridge.v2.vmap". The path is cleaned as text only, without resolving links, so folder
// "/data/maps/./user" with "ridge" gives "/data/maps/user/ridge.vmap". BindSlotHandlers and
// SaveJob compare this string with the map package's name to tell whether the map is saved over
// itself.
std::string SaveMapPanel::TargetPath() const {
    if (selected_ == nullptr) throw InvalidOperationError("No map folder is chosen to save the map into.");
    const std::filesystem::path file(fileNameInput_->Text() + fileTypes_.Get(fileType_).Extension);
    return std::filesystem::absolute(std::filesystem::path(selected_->Package->Path()) / file)
        .lexically_normal()
        .string();
}

void SaveMapPanel::SaveClicked() {
    if (SaveDisabled()) return;
    // Shared, because both callbacks below need the same job and std::function copies what it
    // holds.
    auto job = std::make_shared<SaveJob>();
    job->Map = map_;
    job->World = world_;
    job->Maps = maps_;
    job->Title = firstTextInput_->Text();
    job->Author = secondTextInput_->Text();
    job->Players = players_;
    job->Entities = entities_;
    job->FileType = fileType_;
    job->OnSave = onSave_;
    job->OnExit = onExit_;
    const std::string target = TargetPath();
    // The save closes this dialog: nothing of the panel is used from here.
    BindSlotHandlers(
        *maps_, *world_, *map_, target, [job](const std::string& path) { return job->Run(path); },
        [job] {
            // The id is read here, after the save, and not when the button was clicked. A map
            // without one passes an empty string.
            if (job->OnSave) job->OnSave(job->Map->Uid.value_or(std::string()));
        });
}

void SaveMapPanel::BindSlotHandlers(EditorMapTargets& maps, SimulationWorld& world, GridMap& map,
                                    const std::string& targetPath, ProceedAction onProceed,
                                    std::function<void()> afterSave) {
    EditHistory* history = SaveMapPanelDetail::HistoryOf(world);
    // 0 saves at once, 1 asks about replacing another map, 2 asks about a newer version of this
    // one.
    int32_t group = 0;
    const std::optional<std::string> current =
        map.Package != nullptr ? std::optional<std::string>(map.Package->Name()) : std::nullopt;
    // A map without a package has no current path, which differs from every target, so it takes
    // this branch and is only asked about when the cache offers a map there. Saving to the map's
    // own path leads to the second test instead.
    if (current != targetPath) {
        if (maps.HasAvailableMapAt(targetPath)) group = 1;
    } else if (map.Uid.has_value()) {
        const std::optional<std::string> newest = maps.CurrentMapId(*map.Uid);
        // Asks only if the cache names a different id as the current one for this map and that map
        // is available. An equal id means that the map is up to date.
        if (newest.has_value() && *newest != *map.Uid && maps.IsAvailable(*newest)) group = 2;
    }

    // Holds the world and the map by reference but owns both callbacks, so it can be copied into
    // the confirmation and run after this call has returned.
    auto proceed = [&world, &map, onProceed = std::move(onProceed),
                    afterSave = std::move(afterSave)](const std::string& path) {
        if (!onProceed(path)) return;
        try {
            SaveOverlayMarks(map, world);
        } catch (const std::exception& error) {
            // The map itself is written by now, so a failure to write the marks is only logged and
            // afterSave still runs.
            WriteLogLine(LogChannel, fmt::format("The cell marks of {} were not saved: {}", path, error.what()));
        }
        if (afterSave) afterSave();
    };
    if (group == 0) {
        proceed(targetPath);
        return;
    }
    // The flag is cleared before the save runs: a failed save opens its
    // notice, which sets it again until that is answered.
    ShowConfirmationDialog(
        group == 1 ? ReplaceTitleKey : NewerTitleKey, group == 1 ? ReplaceTextKey : NewerTextKey, {}, {},
        [history, proceed, targetPath] {
            if (history != nullptr) history->SaveStarted = false;
            proceed(targetPath);
        },
        group == 1 ? ReplaceConfirmKey : NewerConfirmKey,
        [history] {
            if (history != nullptr) history->SaveStarted = false;
        });
    // Set only after the dialog was opened: if opening it throws, the flag is not left set with
    // nothing on screen to clear it.
    if (history != nullptr) history->SaveStarted = true;
}

void SaveMapPanel::ResetSlotEntry(GridMap& map, const std::shared_ptr<WritableContentPackage>& package,
                                  SimulationWorld& world, const EditorMapTargets& maps) {
    map.HeaderText = maps.ContentId();
    if (package == nullptr) throw ArgumentNullError("package", "No package is given to save the map into.");
    // Taken before Save, so that the targets learn the id the map had going in, whatever the save
    // does to it.
    const std::optional<std::string> oldUid = map.Uid;
    map.Save(package);
    maps.MapSaved(package->Name(), oldUid);
    // Reached only when the write and the report to the targets did not throw, so a failed save
    // leaves the map marked as modified.
    if (EditHistory* history = SaveMapPanelDetail::HistoryOf(world)) history->Modified = false;
    if (ParticipantObject* local = world.LocalParticipant())
        GiveNotice(world, *local, {}, {}, LocalizeText(SavedNoticeKey));
}

// Returns while the notice is still open; SaveStarted stays set until its button is pressed.
// Without an edit history the notice appears all the same.
void SaveMapPanel::ReportSaveError(const std::exception& error, SimulationWorld& world) {
    WriteLogLine(LogChannel, fmt::format("Saving the map failed: {}", error.what()));
    EditHistory* history = SaveMapPanelDetail::HistoryOf(world);
    ShowConfirmationDialog(
        FailedTitleKey, FailedTextKey, {}, {},
        [history] {
            if (history != nullptr) history->SaveStarted = false;
        },
        FailedConfirmKey);
    if (history != nullptr) history->SaveStarted = true;
}

void SaveMapPanel::SaveOverlayMarks(const GridMap& map, SimulationWorld& world) {
    // Compares addresses, not ids: the marks belong to the map the world is running, and another
    // map object gets none even if its content is equal.
    if (world.Map() != &map || world.WorldEntity() == nullptr) return;
    const CellOverlayLayer* layer = world.WorldEntity()->GetOrDefault<CellOverlayLayer>();
    if (layer == nullptr || layer->TypeCells().Empty()) return;
    // The marks go to the platform's support directory and not into the map's package.
    layer->WriteSavedState(PlatformPaths::DefaultSupportDirectory());
}

const TypeInfo& SaveMapPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SaveMapPanel>("SaveMapPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, EditorMapTargets::ArgumentName, MapArgument, OnSaveArgument,
                          OnExitArgument, WorldArgument, PlayersArgument, EntitiesArgument},
                         &SaveMapPanel::Create);
    return info;
}

} // namespace Veltor::Common
