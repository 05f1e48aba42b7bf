#pragma once

// Plays a video of the content inside the control's bounds: the picture is
// fitted at the video's aspect (AspectRatio stretches its height), centred,
// and decoded only up to the frame the clock demands, with at most one
// texture upload per draw; the time comes from the sound player's video
// audio when the video has sound (and the sound engine keeps time), else
// from the control's own clock. A scan-line overlay can lie over the whole
// control; it is rebuilt only when the window scale changes. Escape stops a
// skippable video. Stop rewinds to the first frame and runs the completion
// once, after the current tick.
//
// LoadAndPlay opens the stream and the decoder on a worker thread that the
// control owns; everything else, and every callback, runs on the game
// thread. Each load has a generation number: a load that a later one
// superseded only runs its callback, and a failure is logged and runs it.
// Queued work holds the control weakly: what is queued for a control that
// is gone only runs the load's callback.

#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/VideoPlaybackControl.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace Veltor {
class ReadOnlyFileSystem;
class Sheet;
class SpriteFrame;
class VideoDecoder;
} // namespace Veltor

namespace Veltor::Common {

class MoviePlaybackControl : public WidgetNode, public VideoPlaybackControl {
public:
    static constexpr std::string_view LogChannel = "video";
    // The stopwatch's units: ticks of 100 ns.
    static constexpr int64_t TicksPerSecond = 10'000'000;

    using Action = std::function<void()>;
    // The stopwatch's time source in ticks (the steady clock by default).
    using TickSource = std::function<int64_t()>;

    MoviePlaybackControl();
    ~MoviePlaybackControl() override;

    // The height factor of the video's pixels. A double, so that the usual
    // 1.2 fits a 320 x 200 video into 640 x 480 exactly.
    double AspectRatio = 1.2;
    bool DrawOverlay = true;
    bool Skippable = true;
    // Escape without modifiers.
    Keycode SkipKey = Keycode::Escape;
    ModifierKeys SkipModifiers = ModifierKeys::None;
    // Where Load and LoadAndPlay find videos; taken from the content when
    // the control is initialised, or set in code. They must outlive the
    // control's loads.
    const ReadOnlyFileSystem* Files = nullptr;
    std::span<const std::unique_ptr<Object>> VideoLoaders;
    TickSource Ticks;

    const std::shared_ptr<VideoDecoder>& Video() const noexcept { return video_; }
    void SetVideo(std::shared_ptr<VideoDecoder> video) { video_ = std::move(video); }
    const std::optional<std::string>& CachedName() const noexcept { return cachedName_; }

    // Opens the named video now; nothing for the current name. The file
    // system's error for a missing file, LoadVideo's and Open's errors.
    void Load(std::string_view name) override;
    // Loads on the worker, then plays; the callback runs when playback
    // ends, when a later load supersedes this one or when it fails.
    // Nothing at all for the current name.
    void LoadAndPlay(std::string_view name, Action callback);
    void LoadThen(std::string_view name, Action callback) override { LoadAndPlay(name, std::move(callback)); }
    // Takes the decoder and prepares the textures and the picture's place.
    // A decoder without frames or frame rate, or larger than the image
    // decode limits, is refused with a ContentError naming the video
    // (after the completion is queued); null only stores it.
    void Open(std::shared_ptr<VideoDecoder> decoder);
    void Play(Action onComplete = {}) override;
    void Pause();
    // Rewinds, keeps the video and queues the completion.
    void Stop();
    void CloseVideo();

    bool ClockRunning() const noexcept { return running_; }
    int64_t ElapsedTicks() const;
    // What the last Open and draws computed.
    float VideoOriginX() const noexcept { return videoOrigin_[0]; }
    float VideoOriginY() const noexcept { return videoOrigin_[1]; }
    float VideoWidth() const noexcept { return videoSize_[0]; }
    float VideoHeight() const noexcept { return videoSize_[1]; }
    Int2Pair TextureSize() const noexcept { return textureSize_; }
    const std::shared_ptr<Sheet>& VideoSheet() const noexcept { return videoSheet_; }
    const std::shared_ptr<Sheet>& OverlaySheet() const noexcept { return overlaySheet_; }
    const std::shared_ptr<const SpriteFrame>& OverlaySprite() const noexcept { return overlaySprite_; }
    // Texture uploads and overlay builds so far.
    int32_t UploadCount() const noexcept { return uploads_; }
    int32_t OverlayBuilds() const noexcept { return overlayBuilds_; }

    // WidgetNode.
    void DrawPassA() override;
    bool HandleKey(const KeyboardInput& input) override;
    bool HandleMouse(const PointerInput& input) override;
    void Initialize(WidgetArgs& args) override;
    // Stops the worker and releases both sheets.
    void Removed() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    struct LoadState;

    void Upload();
    void Fit();
    double FitScale() const;
    void DrawScanLines();
    void QueueCompletion();
    void ReleaseSheets();
    void StopWorker();
    void StartClock();
    void StopClock();
    void ResetClock();
    std::string VideoLabel() const;

    std::shared_ptr<VideoDecoder> video_;
    std::shared_ptr<const SpriteFrame> frameSprite_;
    std::shared_ptr<const SpriteFrame> overlaySprite_;
    std::shared_ptr<Sheet> overlaySheet_;
    std::shared_ptr<Sheet> videoSheet_;
    std::optional<std::string> cachedName_;
    Action onComplete_;
    float invLength_ = 0;
    float videoOrigin_[2] = {0, 0};
    float videoSize_[2] = {0, 0};
    float overlayOrigin_[2] = {0, 0};
    float overlaySize_[2] = {0, 0};
    float overlayScale_ = 0;
    Int2Pair textureSize_;
    bool running_ = false;
    // Set by the first start after a reset.
    bool started_ = false;
    int64_t accumulated_ = 0;
    int64_t startedAt_ = 0;
    int32_t uploads_ = 0;
    int32_t overlayBuilds_ = 0;
    uint64_t generation_ = 0;
    // What queued work reaches the control through; empty once it is gone.
    std::shared_ptr<MoviePlaybackControl*> anchor_;
    std::jthread worker_;
};

} // namespace Veltor::Common
