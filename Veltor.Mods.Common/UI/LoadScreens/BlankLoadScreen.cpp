/*
 * Runs the basic life of a load screen: take the content's parts, draw one empty frame, adjust the
 * graphics settings before loading, then choose what to start. Init comes first, because the later
 * steps read the manifest and the running id it stores. The start decision goes through a
 * replaceable operations object and prompt, and the first branch that applies ends it. Disposal
 * runs once and hands over to a hook for subclasses.
 */
#include "Veltor.Mods.Common/UI/LoadScreens/BlankLoadScreen.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/EngineStartupOperations.h"
#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Content/Manifest/PreloadCheck.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Input/InputSink.h"
#include "Veltor.Game/Platform/WindowApi.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/UI/LoadScreens/MinimumWindowSection.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayCompatibility.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// Frames need somewhere to send input while nothing can react to it. The sink has no state, so one
// shared instance serves the load screens' frames.
class LoadScreenInputDrop final : public InputSink {
public:
    void OnModifiersChanged(ModifierKeys) override {}
    void OnKeyInput(const KeyboardInput&) override {}
    void OnTextInput(std::string_view) override {}
    void OnMouseInput(const PointerInput&) override {}
};

// The running content's id is not needed for the check.
bool EnginePromptForMissingContent(const ContentManifest* content, const std::string&,
                                   std::function<void()> onDismissed) {
    return ReplayCompatibility::PromptForMissingContent(content, ApplicationCore::Content(), std::move(onDismissed));
}

} // namespace

BlankLoadScreen::BlankLoadScreen()
    : operations_(std::make_shared<EngineStartupOperations>()), prompt_(&EnginePromptForMissingContent) {}

BlankLoadScreen::~BlankLoadScreen() = default;

InputSink& BlankLoadScreen::IgnoredInput() {
    static LoadScreenInputDrop sink;
    return sink;
}

void BlankLoadScreen::Init(ContentContext& content, const Settings& settings) {
    InitWith(content.FileSystem(), content.Manifest(), content.PackageId(), settings);
}

void BlankLoadScreen::InitWith(const ReadOnlyFileSystem* files, const ContentManifest* manifest, std::string runningId,
                               const Settings& settings) {
    // The file system and manifest are borrowed, not owned, so they must stay alive while the
    // screen uses them.
    files_ = files;
    manifest_ = manifest;
    runningId_ = std::move(runningId);
    // Comes last, so that an overriding InitCore can already read Files() and Manifest().
    InitCore(settings);
}

void BlankLoadScreen::Display() {
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    // Without a renderer the flag stays false, so a later call can still draw the frame.
    if (renderer == nullptr || displayed_) return;
    renderer->BeginUI();
    renderer->EndFrame(IgnoredInput());
    displayed_ = true;
}

bool BlankLoadScreen::BeforeLoad() {
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    if (renderer != nullptr && HasSettings()) {
        GraphicsSettings& graphics = CurrentSettings().Graphics;
        const MinimumWindowSection* minimum = manifest_ != nullptr ? manifest_->Get<MinimumWindowSection>() : nullptr;
        if (minimum != nullptr) {
            Int2Pair window = renderer->WindowSize();
            // One short side is enough. With a minimum of 1024 by 700, a window of 1280 by 680 at
            // scale 1.5 drops to 1, while a scale of 1 or less is left alone.
            if ((window.X < minimum->Width || window.Y < minimum->Height) && graphics.UIScale > 1.0f) {
                graphics.UIScale = 1.0f;
                // The setting and the live window are changed together, so they do not disagree
                // about the scale.
                renderer->Window().SetUserScale(1.0f);
            }
        }
        // The window was made with these; a later start makes it again
        // from them, so they must describe the window that came up.
        graphics.VideoDisplay = renderer->Window().DisplayIndex();
        // A profile of 0 is left as it is; a nonzero one survives only if it matches what the
        // window reports.
        if (graphics.GlProfile != 0 && graphics.GlProfile != renderer->Window().GlApi()) graphics.GlProfile = 0;
    }
    // With no manifest or no such section there is nothing to wait for, and loading goes on.
    const PreloadCheck* check = manifest_ != nullptr ? manifest_->CustomSections().Get<PreloadCheck>() : nullptr;
    return check == nullptr || !check->HoldsLoadingBack();
}

void BlankLoadScreen::StartGame(const LaunchArguments& arguments) {
    // The operations outlive this screen: a content switch disposes it.
    std::shared_ptr<StartupOperations> operations = operations_;
    launch_ = LaunchRecord(arguments);
    operations->Prepare();
    // Saved before the branches, because several of them return without reaching the save at the
    // end.
    CurrentSettings().Save();

    if (!launch_.DirectConnect.empty()) {
        WriteLogLine(LogChannel, fmt::format("{} {}", DirectConnectLogText,
                                             operations->PlatformQuery(StartupOperations::PlatformKey)));
        operations->DirectConnect(launch_.DirectConnect);
    }
    // A direct connection does not return by itself. If it put a start under way, this ends the
    // decision; otherwise the remaining launch choices are still tried.
    if (operations->StartUnderWay()) return;

    if (std::optional<EndpointList> target = launch_.ConnectionTarget()) {
        // The menu world is shown first, so the connection attempt has something behind it.
        operations->ShowMenuWorld();
        operations->Connect(*target);
        return;
    }
    if (!launch_.File.empty()) {
        operations->OpenFile(launch_.File);
        return;
    }
    if (!launch_.ContentId.empty()) {
        const std::string contentId = launch_.ContentId;
        const ContentManifest* content = nullptr;
        // A lookup that throws a standard exception is logged and treated as not found, so the
        // prompt below still runs, with a null manifest.
        try {
            content = operations->FindInstalledContent(contentId);
        } catch (const std::exception& error) {
            WriteLogLine(LogChannel, fmt::format("The content {} was not found: {}", contentId, error.what()));
            content = nullptr;
        }
        // The prompt's answer decides only whether the id is remembered; the switch below has its
        // own conditions.
        if (prompt_(content, runningId_, [] {})) operations->RememberContent(contentId);
        // Switching needs a found manifest with a nonempty id that differs from the running one
        // and is installed. Otherwise the method returns without showing the menu world here.
        if (content != nullptr && !content->Id().empty() && content->Id() != runningId_ &&
            operations->IsInstalled(content->Id()))
            operations->SwitchContent(content->Id(), arguments);
        return;
    }
    operations->ShowMenuWorld();
    CurrentSettings().Save();
}

void BlankLoadScreen::Dispose() {
    // The flag is set before the hook runs, so a repeated or nested call does nothing, and
    // IsShowing already answers false inside the hook.
    if (disposed_) return;
    disposed_ = true;
    DisposeCore(true);
}

const TypeInfo& BlankLoadScreen::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<BlankLoadScreen>("BlankLoadScreen").Interface<LoadScreen>().Creatable();
    return info;
}

} // namespace Veltor::Common
