/*
 * Looks for a source that can supply the missing packages, lets the user choose among them and
 * runs the source's install entries. The constructor goes straight to DetectSources, whose worker
 * posts SourceFound, a list of sources to provide, or an error. Continuing from the selection runs
 * InstallFromSource, whose worker closes the window or removes what it wrote and offers a retry.
 * Workers leave the controls alone: they swap the status text in SharedState and post steps to the
 * game thread. StartWorker's generation number decides whether such a step still counts, and mode_
 * decides which container shows.
 */
#include "Veltor.Mods.Common/Tooling/ContentSetup/SourceInstallPanel.h"

#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/Content/Manifest/MapFolderPath.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentPackageRecord.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentSource.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentSourceFinder.h"
#include "Veltor.Mods.Common/Tooling/Install/InstallSteps.h"
#include "Veltor.Mods.Common/Tooling/Install/SourceInstallAction.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Displays/ProgressBarControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace Veltor::Common {

// What the panel shares with its workers. The panel pointer and the workers
// are touched on the game thread alone; a worker reads the generation it
// was started with against the current one, and swaps the status text whole.
struct SourceInstallPanel::SharedState {
    SourceInstallPanel* Panel = nullptr;
    // StartWorker raises it before use, so the first worker is number 1 and 0 belongs to none.
    std::atomic<uint64_t> Generation{0};
    // Starts as an empty string and is only ever replaced by a new one, so readers may dereference
    // it without a null test. A reader keeps the string it loaded even if a worker swaps in the
    // next one meanwhile.
    std::atomic<std::shared_ptr<const std::string>> Message{std::make_shared<const std::string>()};
    // Threads stay here after their work is done and are joined in Dispose, so each retry adds
    // one.
    std::vector<std::jthread> Workers;

    void SetMessage(std::string text) { Message.store(std::make_shared<const std::string>(std::move(text))); }

    // Runs the step on the game thread, unless the window is gone or a newer
    // run started in the meantime.
    static void Post(const std::shared_ptr<SharedState>& state, uint64_t generation,
                     std::function<void(SourceInstallPanel&)> step) {
        // The step holds the shared state, which may outlive the panel. Both tests run on the game
        // thread, where Panel is also cleared, so the panel cannot go away between the test and
        // the step.
        QueueForNextTick([state, generation, step = std::move(step)] {
            if (state->Panel == nullptr || state->Generation.load() != generation) return;
            step(*state->Panel);
        });
    }
};

namespace SourceInstallPanelDetail {

// Tells the two mistakes in a layout apart: NullReferenceError for a missing child,
// InvalidCastError for one of the wrong type.
template <class T>
T& RequireInstallChild(WidgetNode& parent, std::string_view id) {
    WidgetNode* found = parent.GetById(id);
    if (found == nullptr) throw NullReferenceError(fmt::format("The installation window has no child '{}'.", id));
    T* cast = TypeCast<T>(found);
    if (cast == nullptr)
        throw InvalidCastError(
            fmt::format("The child '{}' of the installation window is no {}.", id, T::StaticType().Name()));
    return *cast;
}

// A registered class of the name that implements I, with the object that owns it.
template <class I>
std::pair<std::unique_ptr<Object>, I*> MakeRegisteredObject(const ObjectCreator& creator, const std::string& name) {
    const TypeInfo* type = creator.FindType(name);
    if (type == nullptr) throw InvalidOperationError(fmt::format("No class named '{}' is registered.", name));
    std::unique_ptr<Object> made = ObjectCreator::CreateDefault(*type);
    I* cast = TypeCast<I>(made.get());
    if (cast == nullptr) throw InvalidCastError(fmt::format("'{}' is no {}.", name, I::StaticType().Name()));
    // The pointer is good only as long as the first half of the pair lives. Callers therefore bind
    // both, even though they never use the owner by name.
    return {std::move(made), cast};
}

// The label's text cut to its width, recomputed only when the text changes.
void BindInstallStatusText(TextLabelControl& label, std::function<std::shared_ptr<const std::string>()> source) {
    // The cache is keyed by the string's pointer, and SetMessage stores a new string each time.
    // The lambda below shares the cache because a std::function may be copied.
    auto cache = std::make_shared<LastResultCache<std::shared_ptr<const std::string>, std::string>>(
        [&label](const std::shared_ptr<const std::string>& text) {
            if (text == nullptr) return std::string();
            return TruncateTextToWidth(*text, label.Bounds.Width, LabelFonts::Get(label.FontName));
        });
    label.TextSource = [cache, source = std::move(source)]() -> std::optional<std::string> {
        return cache->Get(source());
    };
}

void ShowInstallText(TextLabelControl& label, std::string text) {
    label.TextSource = [text = std::move(text)]() -> std::optional<std::string> { return text; };
}

// Resets visibility and the disabled state as well, because LockButtons changes both. Otherwise
// the retry button would stay hidden after a failed installation.
void SetInstallButton(ClickableControl& button, std::string text, std::function<void()> onClick) {
    button.LabelTextSource = [text = std::move(text)]() -> std::optional<std::string> { return text; };
    button.SetClickAction(std::move(onClick));
    button.IsVisible = [] { return true; };
    button.IsDisabled = [] { return false; };
}

} // namespace SourceInstallPanelDetail

using namespace SourceInstallPanelDetail;

SourceInstallPanel::SourceInstallPanel(WidgetNode& widget, LayoutContent& content,
                                       std::shared_ptr<const ContentDefinition> definition,
                                       std::shared_ptr<const ContentSourceTable> sources)
    : context_(content), content_(std::move(definition)), sources_(std::move(sources)),
      shared_(std::make_shared<SharedState>()) {
    // Checked before any control is looked up, since the detection worker goes through both
    // without testing them.
    if (content_ == nullptr) throw ArgumentNullError("definition");
    if (sources_ == nullptr) throw ArgumentNullError("sources");
    RegisterLogChannel(LogChannel, LogFile, false);
    panel_ = &RequireInstallChild<WidgetNode>(widget, PanelId);
    titleLabel_ = &RequireInstallChild<TextLabelControl>(*panel_, TitleId);
    primaryButton_ = &RequireInstallChild<ClickableControl>(*panel_, PrimaryButtonId);
    secondaryButton_ = &RequireInstallChild<ClickableControl>(*panel_, SecondaryButtonId);
    progressContainer_ = &RequireInstallChild<WidgetNode>(*panel_, ProgressContainerId);
    progressBar_ = &RequireInstallChild<ProgressBarControl>(*progressContainer_, ProgressBarId);
    progressMessageLabel_ = &RequireInstallChild<TextLabelControl>(*progressContainer_, ProgressMessageId);
    messageContainer_ = &RequireInstallChild<WidgetNode>(*panel_, MessageContainerId);
    messageLabel_ = &RequireInstallChild<TextLabelControl>(*messageContainer_, MessageLabelId);
    listContainer_ = &RequireInstallChild<WidgetNode>(*panel_, ListContainerId);
    list_ = &RequireInstallChild<ScrollAreaControl>(*listContainer_, ListId);
    listMessageLabel_ = &RequireInstallChild<TextLabelControl>(*listContainer_, ListMessageId);
    // The rows in the layout serve as patterns. They are cloned while they are still children of
    // the list, which is then emptied so that the patterns themselves do not show.
    listHeaderTemplate_ = RequireInstallChild<WidgetNode>(*list_, ListHeaderTemplateId).Clone();
    listLabelTemplate_ = RequireInstallChild<TextLabelControl>(*list_, ListLabelTemplateId).Clone();
    listCheckboxRowTemplate_ = RequireInstallChild<WidgetNode>(*list_, ListCheckboxRowTemplateId).Clone();
    list_->RemoveChildren();

    // The conditions read mode_ whenever they are asked, so the Show methods switch containers by
    // setting mode_ alone.
    progressContainer_->IsVisible = [this] { return mode_ == Progress; };
    progressMessageLabel_->IsVisible = [this] { return mode_ == Progress; };
    messageContainer_->IsVisible = [this] { return mode_ == Message; };
    listContainer_->IsVisible = [this] { return mode_ == List; };

    // Posted steps are dropped while this is null, so it is set before the first worker starts.
    shared_->Panel = this;
    DetectSources();
}

SourceInstallPanel::~SourceInstallPanel() { Dispose(true); }

void SourceInstallPanel::Dispose(bool disposing) {
    (void)disposing;
    if (shared_ == nullptr) return;
    // Steps already queued do nothing from here on. All workers are asked to stop before the first
    // is joined, so they wind down side by side. A second call finds no workers and changes
    // nothing.
    shared_->Panel = nullptr;
    for (std::jthread& worker : shared_->Workers) worker.request_stop();
    // Joined here, on the game thread: a worker never waits for it.
    shared_->Workers.clear();
}

std::string SourceInstallPanel::CurrentMessage() const { return *shared_->Message.load(); }

// Starts the body on its own thread with a new generation number. Earlier workers are asked to
// stop but not waited for, which keeps the game thread free; if one still posts a step, its number
// no longer matches.
void SourceInstallPanel::StartWorker(std::function<void(std::stop_token, uint64_t)> body) {
    // fetch_add returns the old value, so the 1 is added again to get this worker's number: from 0
    // the first worker gets 1.
    const uint64_t generation = shared_->Generation.fetch_add(1) + 1;
    for (std::jthread& worker : shared_->Workers) worker.request_stop();
    // std::jthread passes its own stop token as the first argument because the lambda takes one.
    shared_->Workers.emplace_back([body = std::move(body), generation](std::stop_token stop) {
        SetCurrentThreadName("content install");
        body(stop, generation);
    });
}

// Also the action of its own retry button, which is there during the search as well. Pressing it
// then starts a new search and makes the running one out of date.
void SourceInstallPanel::DetectSources() {
    shared_->SetMessage(LocalizeText(CheckingKey));
    ShowProgress(DetectingTitleKey);
    ShowRetryBack([this] { DetectSources(); });

    // The worker gets this pointer and shared tables instead of the panel. Dispose joins the
    // worker, so the pointer is not used after the panel is gone.
    const ObjectCreator* creator = &context_.Creator();
    StartWorker(
        [state = shared_, content = content_, sources = sources_, creator](std::stop_token stop, uint64_t generation) {
            try {
                for (const auto& [key, source] : *sources) {
                    // Looked at between sources only: a FindSourcePath call that has begun runs to
                    // its end first.
                    if (stop.stop_requested()) return;
                    state->SetMessage(LocalizeText(ProbingKey, {"title", source->Title}));
                    auto [owner, finder] = MakeRegisteredObject<ContentSourceFinder>(
                        *creator, ContentSourceFinder::TypeNameOf(source->TypeName()));
                    std::optional<std::string> path = finder->FindSourcePath(*source);
                    if (!path) continue;
                    WriteLogLine(LogChannel, fmt::format("Found source '{}' ({}, {}) at {}", key, source->Title,
                                                         source->TypeName(), *path));
                    std::vector<std::shared_ptr<const ContentPackageRecord>> available;
                    SelectionTable selected;
                    // Offers the missing packages that name this source, with the required ones
                    // ticked. If a required package and an optional one are missing and a third is
                    // installed, available holds the first two and selected holds true and false
                    // for them.
                    for (const auto& [packageKey, package] : content->Packages) {
                        const bool named = std::find(package->SourceKeys.begin(), package->SourceKeys.end(), key) !=
                                           package->SourceKeys.end();
                        if (named && !package->IsInstalled()) {
                            available.push_back(package);
                            selected.Set(package->Identifier, package->Required);
                        }
                    }
                    // A source that was found but has nothing left to supply is passed over, so
                    // that a later one gets its chance.
                    if (available.empty()) continue;
                    // The step is mutable so that it can move the lists on into SourceFound. The
                    // first source that gets here ends the search.
                    SharedState::Post(state, generation,
                                      [source = source, path = *path, available = std::move(available),
                                       selected = std::move(selected)](SourceInstallPanel& panel) mutable {
                                          panel.SourceFound(source, path, std::move(available), std::move(selected));
                                      });
                    return;
                }

                // No usable source: the sources of the missing packages, by kind.
                std::vector<std::string> media;
                std::vector<std::string> installations;
                // Several packages may name the same source. Its title is listed once, at the
                // place where it first came up.
                auto addOnce = [](std::vector<std::string>& titles, const std::string& title) {
                    if (std::find(titles.begin(), titles.end(), title) == titles.end()) titles.push_back(title);
                };
                for (const auto& [packageKey, package] : content->Packages) {
                    if (package->IsInstalled()) continue;
                    for (const std::string& sourceKey : package->SourceKeys) {
                        const ContentSource& source = *sources->Get(sourceKey);
                        auto [owner, finder] = MakeRegisteredObject<ContentSourceFinder>(
                            *creator, ContentSourceFinder::TypeNameOf(source.TypeName()));
                        // A source whose kind is neither of these two appears in no group.
                        const int32_t kind = finder->SourceKind();
                        if (kind == ContentSourceFinder::MediaKind) addOnce(media, source.Title);
                        if (kind == ContentSourceFinder::InstallationKind) addOnce(installations, source.Title);
                    }
                }
                // Media come before installations, and an empty group gets no heading. With both
                // empty the window shows just the title and the message.
                Groups groups;
                if (!media.empty()) groups.emplace_back(LocalizeText(MediaHeadingKey), std::move(media));
                if (!installations.empty())
                    groups.emplace_back(LocalizeText(InstallationHeadingKey), std::move(installations));
                SharedState::Post(state, generation, [groups = std::move(groups)](SourceInstallPanel& panel) {
                    panel.ShowGroupedList(LocalizeText(NoSourceTitleKey), LocalizeText(NoSourceMessageKey), groups);
                    panel.ShowRetryBack([&panel] { panel.DetectSources(); });
                });
            } catch (const std::exception& error) {
                // Left unshown, the window would stay on checking for ever.
                WriteLogError(LogChannel, error);
                // The text is copied out of the exception, which is gone by the time the step
                // runs.
                SharedState::Post(state, generation, [text = std::string(error.what())](SourceInstallPanel& panel) {
                    panel.ShowMessage(LocalizeText(ErrorTitleKey), LocalizeText(DetectionErrorKey, {"error", text}));
                    panel.ShowRetryBack([&panel] { panel.DetectSources(); });
                });
            }
        });
}

void SourceInstallPanel::SourceFound(const std::shared_ptr<const ContentSource>& source, const std::string& path,
                                     std::vector<std::shared_ptr<const ContentPackageRecord>> available,
                                     SelectionTable selected) {
    // Stored first, because ShowPackageSelection builds its rows from available_ and the check
    // boxes read selected_.
    available_ = std::move(available);
    selected_ = std::move(selected);
    ShowPackageSelection(source, LocalizeText(SelectTitleKey));
    ShowContinueCancel([this, path, source] { InstallFromSource(path, source); });
}

// Runs the chosen entries of the source on a worker. The path and the source come in as arguments
// so that the retry button can repeat the same call; the selection is taken from selected_ again.
void SourceInstallPanel::InstallFromSource(const std::string& path, std::shared_ptr<const ContentSource> source) {
    if (source == nullptr) throw ArgumentNullError("source");
    // Clears the last text of the search, which would otherwise show until the first action
    // reports something.
    shared_->SetMessage(std::string());
    ShowProgress(InstallingTitleKey);
    // Must follow the search's buttons: from here until the worker's result neither retry nor back
    // can be used.
    LockButtons();

    const ObjectCreator* creator = &context_.Creator();
    // Null when the context is of another class; the actions are handed the pointer as it is.
    ContentContext* contentContext = dynamic_cast<ContentContext*>(&context_);
    // The selection is copied, so the worker does not share the table with the check boxes. The
    // stop token goes unnamed because it is not looked at: an installation runs to its end or its
    // first error, and Dispose waits for that.
    StartWorker([state = shared_, creator, contentContext, path, source, selected = selected_](std::stop_token,
                                                                                               uint64_t generation) {
        // Declared outside the try block so that the handler still has the list to roll back.
        std::vector<std::string> files;
        const SourceInstallAction::MessageCallback setMessage = [state](const std::string& text) {
            state->SetMessage(text);
        };
        try {
            std::span<const TextEntry> entries;
            if (source->InstallEntries) entries = *source->InstallEntries;
            for (const TextEntry* entry : EntriesToRun(entries, selected)) {
                const TextEntry* actions = entry->Node().EntryWithKey(ActionsKey);
                if (actions == nullptr) continue;
                // The child's key names the action's class and its node holds the action's
                // arguments. Entries without actions and children without a key are skipped.
                for (const TextEntry& action : actions->Node().Children()) {
                    if (!action.Key()) continue;
                    auto [owner, run] = MakeRegisteredObject<SourceInstallAction>(
                        *creator, SourceInstallAction::TypeNameOf(action.Key().View()));
                    // Marks where this action's files begin. If the list held 3 paths and the
                    // action adds 2, indexes 3 and 4 are checked, so earlier paths are not tested
                    // again.
                    const std::size_t before = files.size();
                    run->Run(action.Node(), path, contentContext, files, setMessage);
                    for (std::size_t i = before; i < files.size(); ++i)
                        if (!IsInsideInstallRoots(files[i]))
                            throw ContentError(fmt::format("The action '{}' wrote '{}', outside the content folders.",
                                                           action.Key().View(), files[i]));
                }
            }
            SharedState::Post(state, generation, [](SourceInstallPanel&) { WidgetRoot::Instance().CloseWindow(); });
        } catch (const std::exception& error) {
            WriteLogError(LogChannel, error);
            // Done on the worker before the error is posted, so a retry cannot start while files
            // of the failed attempt are still being removed.
            RollBack(files);
            SharedState::Post(state, generation, [path, source](SourceInstallPanel& panel) {
                panel.ShowMessage(LocalizeText(ErrorTitleKey), LocalizeText(ErrorMessageKey));
                panel.ShowRetryBack([&panel, path, source] { panel.InstallFromSource(path, source); });
            });
        }
    });
}

// Empty when the id or its value is missing. EntriesToRun takes that as not chosen.
std::string SourceInstallPanel::PackageIdOf(const TextEntry& entry) {
    const TextEntry* id = entry.Node().EntryWithKey(PackageIdKey);
    if (id == nullptr || !id->Node().Value()) return {};
    return std::string(id->Node().Value().View());
}

// The order of the result does not depend on where the entries stand. Given after, package b,
// before, package a, with only a chosen, it returns before, a, after. The before and after entries
// run even if no package is chosen, and just the first of each counts. The pointers lead into the
// given entries, which must outlive the result.
std::vector<const TextEntry*> SourceInstallPanel::EntriesToRun(std::span<const TextEntry> entries,
                                                               const SelectionTable& selected) {
    std::vector<const TextEntry*> run;
    auto keyOf = [](const TextEntry& entry) { return entry.Key() ? entry.Key().View() : std::string_view(); };
    for (const TextEntry& entry : entries)
        if (keyOf(entry) == BeforeEntryKey) {
            run.push_back(&entry);
            break;
        }
    for (const TextEntry& entry : entries) {
        const std::string_view key = keyOf(entry);
        if (key != PackageEntryKey && !key.starts_with(PackageEntryPrefix)) continue;
        const std::string id = PackageIdOf(entry);
        // A package that was not offered, for instance because it is already installed, is not in
        // the table and is treated like one left unticked.
        const bool* chosen = id.empty() ? nullptr : selected.Find(id);
        if (chosen != nullptr && *chosen) run.push_back(&entry);
    }
    for (const TextEntry& entry : entries)
        if (keyOf(entry) == AfterEntryKey) {
            run.push_back(&entry);
            break;
        }
    return run;
}

// Tells whether a file lies strictly below one of the install roots. It guards both the paths an
// action reports and the ones RollBack deletes.
bool SourceInstallPanel::IsInsideInstallRoots(const fs::path& file) {
    // Parent segments are refused before any comparison, since a path such as root/../other begins
    // with the root and still leads out of it.
    if (file.empty() || MapFolderPath::HasParentSegment(file.string())) return false;
    // The second test rules out the root itself, which lies inside itself in both directions.
    for (const fs::path& root : InstallSteps::InstallRoots())
        if (MapFolderPath::IsInside(file, root) && !MapFolderPath::IsInside(root, file)) return true;
    return false;
}

// Goes by the list alone. Paths outside the roots can be in it, as the install worker adds them
// before it rejects them, so the check is made again here.
void SourceInstallPanel::RollBack(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        WriteLogLine(LogChannel, std::string(RemovingPrefix) + file);
        if (!IsInsideInstallRoots(file)) {
            WriteLogLine(LogChannel, "Left alone, outside the content folders: " + file);
            continue;
        }
        // remove() takes a link itself, never what it points to.
        std::error_code ignored;
        // An error, such as a file that is already gone, is dropped so that the remaining files
        // still get their turn.
        fs::remove(file, ignored);
    }
}

// Takes a localization key, whereas ShowMessage and ShowGroupedList take finished text.
void SourceInstallPanel::ShowProgress(std::string_view title) {
    mode_ = Progress;
    ShowInstallText(*titleLabel_, LocalizeText(title));
    progressBar_->IndeterminateSource = [] { return true; };
    // Captures the shared state instead of the panel and loads the message anew each time, so the
    // worker's changes show without a posted step.
    BindInstallStatusText(*progressMessageLabel_, [state = shared_] { return state->Message.load(); });
    FitTo(*progressContainer_);
}

void SourceInstallPanel::ShowMessage(const std::string& title, const std::string& message) {
    mode_ = Message;
    ShowInstallText(*titleLabel_, title);
    ShowInstallText(*messageLabel_, message);
    FitTo(*messageContainer_);
}

// Fills the list with one check box row for each package in available_. The window title becomes
// the source's title, and the message goes above the rows.
void SourceInstallPanel::ShowPackageSelection(const std::shared_ptr<const ContentSource>& source,
                                              const std::string& message) {
    mode_ = List;
    ShowInstallText(*titleLabel_, source->Title);
    ShowInstallText(*listMessageLabel_, message);
    list_->RemoveChildren();
    std::span<const TextEntry> entries;
    if (source->InstallEntries) entries = *source->InstallEntries;
    for (const std::shared_ptr<const ContentPackageRecord>& package : available_) {
        std::shared_ptr<WidgetNode> row = listCheckboxRowTemplate_->Clone();
        auto& box = RequireInstallChild<ToggleBoxControl>(*row, CheckboxId);
        box.LabelTextSource = [text = LocalizeText(package->Title)]() -> std::optional<std::string> { return text; };
        const bool required = package->Required;
        // A required package starts ticked and its box is disabled, so it stays in the selection.
        box.IsDisabled = [required] { return required; };
        const std::string id = package->Identifier;
        // The box keeps no state of its own. Drawing and clicking both go to selected_ by package
        // id, and that table is what the installation copies.
        box.CheckedSource = [this, id] {
            const bool* chosen = selected_.Find(id);
            return chosen != nullptr && *chosen;
        };
        box.SetClickAction([this, id] {
            if (bool* chosen = selected_.Find(id)) *chosen = !*chosen;
        });
        std::optional<std::string> description;
        // The first install entry with this package's id decides. If it has no description, later
        // entries with the same id are not tried.
        for (const TextEntry& entry : entries) {
            if (PackageIdOf(entry) != id) continue;
            if (const TextEntry* text = entry.Node().EntryWithKey(DescriptionKey); text && text->Node().Value())
                description = std::string(text->Node().Value().View());
            break;
        }
        // The icon may be left out of the row template, unlike the check box. It is hidden when
        // there is no text to show.
        if (WidgetNode* info = row->GetById(InfoIconId)) {
            info->HintValue = description;
            const bool shown = description.has_value() && !description->empty();
            info->IsVisible = [shown] { return shown; };
        }
        list_->AddChild(std::move(row));
    }
    FitTo(*listContainer_);
}

// Shows each heading followed by its titles as plain rows, which the user can only read.
void SourceInstallPanel::ShowGroupedList(const std::string& title, const std::string& message, const Groups& groups) {
    mode_ = List;
    ShowInstallText(*titleLabel_, title);
    ShowInstallText(*listMessageLabel_, message);
    list_->RemoveChildren();
    for (const auto& [heading, titles] : groups) {
        if (titles.empty()) continue;
        std::shared_ptr<WidgetNode> header = listHeaderTemplate_->Clone();
        ShowInstallText(RequireInstallChild<TextLabelControl>(*header, HeaderLabelId), heading);
        list_->AddChild(std::move(header));
        for (const std::string& sourceTitle : titles) {
            std::shared_ptr<WidgetNode> row = listLabelTemplate_->Clone();
            // The clone comes back as a plain WidgetNode. Comparing the exact type refuses
            // subclasses too and is what allows the static_cast below.
            if (&row->Type() != &TextLabelControl::StaticType())
                throw InvalidCastError("The list's label template is no plain text label.");
            ShowInstallText(static_cast<TextLabelControl&>(*row), sourceTitle);
            list_->AddChild(std::move(row));
        }
    }
    FitTo(*listContainer_);
}

void SourceInstallPanel::ShowContinueCancel(std::function<void()> onContinue) {
    SetInstallButton(*primaryButton_, LocalizeText(ContinueKey), std::move(onContinue));
    SetInstallButton(*secondaryButton_, LocalizeText(CancelKey), [] { WidgetRoot::Instance().CloseWindow(); });
}

// Used during the search and after every failure. Back closes the window, just as cancel does in
// ShowContinueCancel.
void SourceInstallPanel::ShowRetryBack(std::function<void()> onRetry) {
    SetInstallButton(*primaryButton_, LocalizeText(RetryKey), std::move(onRetry));
    SetInstallButton(*secondaryButton_, LocalizeText(BackKey), [] { WidgetRoot::Instance().CloseWindow(); });
}

// Holds until SetInstallButton is called again, which the error step does; after a success the
// window closes instead.
void SourceInstallPanel::LockButtons() {
    primaryButton_->IsVisible = [] { return false; };
    secondaryButton_->IsDisabled = [] { return true; };
}

// Gives the panel the container's height, keeps its middle in place and moves the buttons along
// with the lower edge. From a height of 200 to 260, d is 60: the buttons go down by 60 and the
// panel up by 30. A repeated call finds d = 0 and moves nothing.
void SourceInstallPanel::FitTo(WidgetNode& container) {
    const int32_t d = container.Bounds.Height - panel_->Bounds.Height;
    primaryButton_->Bounds.Y += d;
    secondaryButton_->Bounds.Y += d;
    panel_->Bounds.Y -= d / 2;
    panel_->Bounds.Height = container.Bounds.Height;
}

// The keys follow the order of the constructor's parameters: widget, content, definition, sources.
// The registered name has "Logic" at its end, unlike the class.
const TypeInfo& SourceInstallPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SourceInstallPanel>("SourceInstallPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WidgetArgKeys::Content, ContentArgument, SourcesArgument},
                         &SourceInstallPanel::Create);
    return info;
}

} // namespace Veltor::Common
