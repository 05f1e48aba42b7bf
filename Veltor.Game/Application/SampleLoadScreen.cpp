/*
 * Decides on each showing whether loading has stalled the frame loop, and draws one complete frame
 * of its own if so. Display compares the renderer's count of ended frames with the count it last
 * saw, and Draw paints the background, the band and the centred text. The count, the time it last
 * changed and the time of the last draw are kept between showings, so Display relies on being
 * called repeatedly while loading runs. StartGame is separate from the drawing and turns the
 * launch arguments into a join or a file to open.
 */
#include "Veltor.Game/Application/SampleLoadScreen.h"

#include "Veltor.Game/Application/EngineStartupOperations.h"
#include "Veltor.Game/Application/Launch/LaunchRecord.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Interface/SpriteFont.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/ShapeDrawer.h"
#include "Veltor.Game/Input/InputSink.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

#include <fmt/format.h>

#include <optional>

#include <utility>

namespace Veltor {

namespace {

// Input that arrives while the load screen is drawn waits for the match.
class SampleLoadScreenInputDrop final : public InputSink {
public:
    void OnModifiersChanged(ModifierKeys) override {}
    void OnKeyInput(const KeyboardInput&) override {}
    void OnTextInput(std::string_view) override {}
    void OnMouseInput(const PointerInput&) override {}
};

constexpr ArgbColor SampleLoadBackground(0xFF0C1016);
constexpr ArgbColor SampleLoadBand(0xFF1E2A36);
constexpr ArgbColor SampleLoadText(0xFFF0F4F8);

} // namespace

const TypeInfo& SampleLoadScreen::StaticType() {
    // The description is built on the first call and the same reference is returned from then on.
    static const TypeInfo& info =
        TypeInfo::Describe<SampleLoadScreen>("SampleLoadScreen").Interface<LoadScreen>().Creatable();
    return info;
}

void SampleLoadScreen::Init(ContentContext& context, const OrderedMap<std::string, std::string>&) {
    packageId_ = context.PackageId();
    WriteLogLine("debug", fmt::format("Loading {}", packageId_));
}

void SampleLoadScreen::Display() {
    // Shown every few dozen milliseconds during long loads: one line per
    // showing would flood the log.
    if (displays_++ == 0) WriteLogLine("debug", fmt::format("Showing the load screen of {}", packageId_));
    const int64_t now = MillisecondClock::Steady().NowMilliseconds();
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    // Reads and clears the one-time request from ForgetLastDraw; when it was set, both the stall
    // and the redraw checks are skipped.
    if (!std::exchange(drawNext_, false)) {
        // Frames ended since the last showing: the loop runs, and whatever
        // loads now is short enough to go unseen.
        const int64_t frames = renderer != nullptr ? renderer->FramesEnded() : 0;
        // framesSeen_ starts empty and so differs from any count, which means the first ordinary
        // showing only starts the stall timing.
        if (framesSeen_ != frames) {
            framesSeen_ = frames;
            framesSeenAt_ = now;
            return;
        }
        // With the count last changed at 1000 ms, a showing at 1060 is skipped and one at 1100
        // draws. The next at 1250 is held back by the redraw interval, and one at 1300 draws
        // again.
        if (now - framesSeenAt_ < StallInterval) return;
        if (lastDraw_ && now - *lastDraw_ < RedrawInterval) return;
    }
    // A failed draw leaves lastDraw_ alone, so the redraw interval does not delay the next
    // attempt.
    if (!Draw()) return;
    lastDraw_ = now;
    // The screen's own frame is no sign of the loop.
    if (renderer != nullptr) framesSeen_ = renderer->FramesEnded();
}

bool SampleLoadScreen::Draw() {
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    if (renderer == nullptr) return false;
    const auto font = renderer->Fonts().Find(std::string(FontName));
    // Covers both a font name that is not found and an entry that holds no font yet.
    if (font == nullptr || *font == nullptr) return false;
    std::string text;
    // The package id stands in when the message has no translation, so the band is not left
    // without text.
    if (!TryLocalizeText(LoadingKey, text)) text = packageId_;

    static SampleLoadScreenInputDrop ignored;
    const Int2Pair window = renderer->WindowSize();
    const float width = static_cast<float>(window.X), height = static_cast<float>(window.Y);
    renderer->BeginUI();
    ShapeDrawer& shapes = renderer->ScreenShapeDrawer();
    shapes.FillRect(Float3Vector(0.0f, 0.0f, 0.0f), Float3Vector(width, height, 0.0f), SampleLoadBackground);
    // The band reaches 40 units either side of the middle: in a window 600 high it runs from 260
    // to 340.
    shapes.FillRect(Float3Vector(0.0f, height / 2 - 40, 0.0f), Float3Vector(width, height / 2 + 40, 0.0f),
                    SampleLoadBand);
    const Int2Pair size = (*font)->Measure(text);
    (*font)->DrawText(text, SampleLoadText, static_cast<float>((window.X - size.X) / 2),
                      static_cast<float>((window.Y - size.Y) / 2));
    // Ending the frame here matters because the stalled loop will not do it; the sink given to it
    // has empty handlers.
    renderer->EndFrame(ignored);
    return true;
}

void SampleLoadScreen::StartGame(const LaunchArguments& arguments) {
    const LaunchRecord launch(arguments);
    EngineStartupOperations operations;
    // A start already under way wins, and the launch arguments are then not acted on.
    if (operations.StartUnderWay()) return;
    std::optional<EndpointList> target = launch.ConnectionTarget();
    // Joining takes precedence over opening a file, and a direct connect over a connection target
    // when both are given.
    if (target || !launch.DirectConnect.empty()) {
        // The menu takes the join; it comes with the menu world.
        operations.ShowMenuWorld();
        if (!launch.DirectConnect.empty())
            operations.DirectConnect(launch.DirectConnect);
        else
            operations.Connect(*target);
        return;
    }
    if (!launch.File.empty()) operations.OpenFile(launch.File);
}

} // namespace Veltor
