#pragma once

// The plainest load screen, and the base of the others: it draws one empty
// frame, makes sure before loading that the window suits the content and
// the window settings suit the window, and decides what starts once the
// content is set up.
//
// The start decision (StartGame), in order: prepare and save the settings;
// hand a join text to the direct connection (and go on); stop when a start
// is under way; connect to the launch's server over the menu world; open
// the launch's file; switch to other installed content named by the launch
// (remembering it when the missing-content prompt agrees); otherwise show
// the menu world and save the settings again.

#include "Veltor.Game/Application/Launch/LaunchRecord.h"
#include "Veltor.Game/Content/LoadScreen.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace Veltor {
class ContentManifest;
class InputSink;
class ReadOnlyFileSystem;
class StartupOperations;
} // namespace Veltor

namespace Veltor::Common {

class BlankLoadScreen : public Object, public LoadScreen {
public:
    using Settings = OrderedMap<std::string, std::string>;
    // (the content found or null, the running content's id, the notice's
    // callback) -> whether to remember the content id.
    using MissingContentPrompt =
        std::function<bool(const ContentManifest* content, const std::string& runningId, std::function<void()>)>;

    static constexpr std::string_view LogChannel = "debug";
    static constexpr std::string_view DirectConnectLogText = "Joining a game from the launch arguments on";

    // Over the engine's start-up operations and missing-content prompt.
    BlankLoadScreen();
    ~BlankLoadScreen() override;

    // Takes the context's files, manifest and id, then InitCore.
    void Init(ContentContext& content, const Settings& settings) final;
    // The same from the parts (hosts without a context, tests).
    void InitWith(const ReadOnlyFileSystem* files, const ContentManifest* manifest, std::string runningId,
                  const Settings& settings);
    // One empty frame, once, when there is a renderer.
    void Display() override;
    bool IsShowing() const override { return !disposed_; }
    // Interface scale 1 in a window below the manifest's minimum; the
    // display setting follows the window and a GL profile the window did
    // not take is cleared; then the manifest's preload check (a section
    // that holds loading back answers false).
    bool BeforeLoad() override;
    void StartGame(const LaunchArguments& arguments) override;
    void Dispose() final;

    const LaunchRecord& Launch() const noexcept { return launch_; }
    bool Displayed() const noexcept { return displayed_; }
    // Replace the engine's (tests).
    void SetOperations(std::shared_ptr<StartupOperations> operations) { operations_ = std::move(operations); }
    void SetMissingContentPrompt(MissingContentPrompt prompt) { prompt_ = std::move(prompt); }

    // The input handler of a load screen's frames: it drops everything.
    static InputSink& IgnoredInput();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // What Init does after the parts are taken; the table is ignored here.
    virtual void InitCore(const Settings& settings) { (void)settings; }
    virtual void DisposeCore(bool disposing) { (void)disposing; }

    const ReadOnlyFileSystem* Files() const noexcept { return files_; }
    const ContentManifest* Manifest() const noexcept { return manifest_; }

private:
    LaunchRecord launch_;
    const ReadOnlyFileSystem* files_ = nullptr;
    const ContentManifest* manifest_ = nullptr;
    std::string runningId_;
    bool displayed_ = false;
    bool disposed_ = false;
    std::shared_ptr<StartupOperations> operations_;
    MissingContentPrompt prompt_;
};

} // namespace Veltor::Common
