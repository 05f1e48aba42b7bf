/*
 * Plays a video inside a widget: a decoder supplies frames, a power-of-two sheet holds the current
 * one, and drawing scales it to fit the bounds. Load opens a video on the calling thread and
 * leaves it waiting for Play. LoadAndPlay opens it on a worker, then queues the result to the game
 * thread, which opens and plays it. Every draw while the clock runs maps the elapsed time, or the
 * sound's position, to a frame and advances the decoder to it. Stop rewinds and queues the
 * completion action for a later tick. The generation number and the shared anchor keep late
 * callbacks away from a newer video or a destroyed control.
 */
#include "Veltor.Mods.Common/UI/Media/MoviePlaybackControl.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/Graphics/GraphicsUtil.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/VideoDecoder.h"
#include "Veltor.Game/Graphics/VideoLoader.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace Veltor::Common {

namespace {

// The steady clock does not jump when the system time is changed, so playback keeps its pace.
int64_t MovieSteadyTicks() {
    using namespace std::chrono;
    return duration_cast<duration<int64_t, std::ratio<1, MoviePlaybackControl::TicksPerSecond>>>(
               steady_clock::now().time_since_epoch())
        .count();
}

// The smaller of the two; equal values keep the first and a NaN wins.
double MovieFloatMin(double a, double b) {
    // Comparisons with NaN are false, so without this test a NaN in b would be dropped and one in
    // a kept.
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
    return b < a ? b : a;
}

} // namespace

// The anchor is a shared cell pointing back at the control. Queued calls hold it weakly and check
// it before touching the control.
MoviePlaybackControl::MoviePlaybackControl()
    : Ticks(&MovieSteadyTicks), anchor_(std::make_shared<MoviePlaybackControl*>(this)) {}

// The anchor is cleared first, so a call the worker queues while it is being joined finds no
// control.
MoviePlaybackControl::~MoviePlaybackControl() {
    *anchor_ = nullptr;
    StopWorker();
    ReleaseSheets();
}

std::string MoviePlaybackControl::VideoLabel() const { return cachedName_.value_or("(unnamed)"); }

void MoviePlaybackControl::Initialize(WidgetArgs& args) {
    // Files and VideoLoaders set before this call are kept; the lookups below only fill in what is
    // missing.
    WidgetNode::Initialize(args);
    if (Files == nullptr)
        if (const std::any* held = args.Find(std::string(WidgetArgKeys::Content)))
            if (const auto* content = std::any_cast<LayoutContent*>(held); content != nullptr && *content != nullptr)
                Files = &(*content)->FileSystem();
    // The manifest's video loader list (its type list 26) belongs to the
    // loaded content.
    if (VideoLoaders.empty())
        if (const ContentContext* context = ApplicationCore::Content()) VideoLoaders = context->FormatLoadersC();
}

// The stopwatch.

int64_t MoviePlaybackControl::ElapsedTicks() const { return accumulated_ + (running_ ? Ticks() - startedAt_ : 0); }

// Starting a running clock changes nothing. Time adds up over pauses: started at 100, stopped at
// 160, started at 500 and read at 520 gives 60 + 20 = 80 ticks.
void MoviePlaybackControl::StartClock() {
    if (running_) return;
    startedAt_ = Ticks();
    running_ = true;
    // Stays set through StopClock and is cleared by ResetClock; Play reads it to tell a resume
    // from a fresh start.
    started_ = true;
}

void MoviePlaybackControl::StopClock() {
    if (!running_) return;
    accumulated_ += Ticks() - startedAt_;
    running_ = false;
}

void MoviePlaybackControl::ResetClock() {
    running_ = false;
    started_ = false;
    accumulated_ = 0;
}

// Loading.

void MoviePlaybackControl::Load(std::string_view name) {
    // Loading the name already held is a no-op, so the open video keeps its position.
    if (cachedName_ == name) return;
    cachedName_ = std::string(name);
    if (Files == nullptr) throw NullReferenceError(fmt::format("The video control has no files to open '{}'.", name));
    const std::unique_ptr<Stream> stream = Files->Open(name);
    Open(LoadVideo(*stream, true, VideoLoaders));
}

// What a load on the worker hands to the game thread.
struct MoviePlaybackControl::LoadState {
    // The value of generation_ when this load began; a different value later means another
    // LoadAndPlay has taken over.
    uint64_t Generation = 0;
    std::string Name;
    Action Callback;
};

// Returns before the video is open. Until the queued result runs, video_ is null, so drawing,
// Play, Pause and Stop do nothing. The callback runs when the video ends or stops, and also when
// the load fails or is superseded.
void MoviePlaybackControl::LoadAndPlay(std::string_view name, Action callback) {
    if (cachedName_ == name) return;
    cachedName_ = std::string(name);
    if (video_ != nullptr) {
        // Queues the previous video's completion action. That action carries the older generation,
        // so it cannot close the video loaded here.
        Stop();
        video_ = nullptr;
    }
    auto state = std::make_shared<LoadState>();
    state->Generation = ++generation_;
    state->Name = std::string(name);
    state->Callback = callback ? std::move(callback) : Action([] {});

    const std::weak_ptr<MoviePlaybackControl*> self = anchor_;
    // The worker gets its own copies of the pointer and the span and never reads the control's
    // members. What they refer to must live until the worker is joined.
    const ReadOnlyFileSystem* files = Files;
    const std::span<const std::unique_ptr<Object>> loaders = VideoLoaders;
    // One load at a time: the previous one only opens a stream.
    StopWorker();
    worker_ = std::jthread([self, state, files, loaders](std::stop_token) {
        std::shared_ptr<VideoDecoder> decoder;
        std::string failure;
        // An exception leaving the thread function would terminate the program, so a failure
        // travels to the game thread as text.
        try {
            if (files == nullptr) throw NullReferenceError("The video control has no files to open videos from.");
            const std::unique_ptr<Stream> stream = files->Open(state->Name);
            decoder = LoadVideo(*stream, true, loaders);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        // The sheets, the clock and the sound player are touched on the game thread only from here
        // on. The lambda is mutable so that it can move the decoder out.
        QueueForNextTick([self, state, decoder = std::move(decoder), failure = std::move(failure)]() mutable {
            const std::shared_ptr<MoviePlaybackControl*> held = self.lock();
            MoviePlaybackControl* control = held != nullptr ? *held : nullptr;
            if (!failure.empty()) {
                WriteLogLine(LogChannel, fmt::format("The video '{}' failed to load: {}", state->Name, failure));
                state->Callback();
                return;
            }
            // Gone, or superseded by a later load: only the callback.
            if (control == nullptr || control->generation_ != state->Generation) {
                state->Callback();
                return;
            }
            try {
                control->Open(std::move(decoder));
            } catch (const std::exception& e) {
                WriteLogLine(LogChannel, fmt::format("The video '{}' cannot play: {}", state->Name, e.what()));
                state->Callback();
                return;
            }
            // The callback goes first and may start another load. That raises the generation, and
            // the check then leaves the new video open instead of closing it.
            control->Play([self, state] {
                state->Callback();
                const std::shared_ptr<MoviePlaybackControl*> alive = self.lock();
                if (alive != nullptr && *alive != nullptr && (*alive)->generation_ == state->Generation)
                    (*alive)->CloseVideo();
            });
        });
    });
}

// The worker does not look at its stop token, so join waits until the file has been opened or has
// failed. An unstarted or already joined worker is skipped.
void MoviePlaybackControl::StopWorker() {
    if (!worker_.joinable()) return;
    worker_.request_stop();
    worker_.join();
}

// Playback.

void MoviePlaybackControl::Open(std::shared_ptr<VideoDecoder> decoder) {
    // From here VideoLabel, FitScale and Upload work on the new decoder; a null decoder just
    // leaves the control empty.
    video_ = std::move(decoder);
    if (video_ == nullptr) return;
    const int32_t width = video_->Width(), height = video_->Height();
    // The sheet's sides are rounded up to powers of two: a 320 x 200 video gets a 512 x 256 sheet.
    // The limits below are tested on this larger size, in 64 bits so that the product cannot
    // overflow.
    const Int2Pair texture(QuadBatchRenderer::NextPowerOfTwo(std::max(width, 1)),
                           QuadBatchRenderer::NextPowerOfTwo(std::max(height, 1)));
    const ImageDecodeLimits& limits = *ImageDecodeLimits::Default();
    const int64_t pixels = static_cast<int64_t>(texture.X) * texture.Y;
    std::string refusal;
    // A zero count or rate would break the division for invLength_ or leave playback without a
    // time scale; a zero side would break the one in FitScale.
    if (video_->FrameCount() == 0 || video_->FrameRate() == 0)
        refusal = fmt::format("The video '{}' has {} frames at {} frames a second.", VideoLabel(), video_->FrameCount(),
                              video_->FrameRate());
    else if (width == 0 || height == 0 || texture.X > limits.MaxDimension() || texture.Y > limits.MaxDimension() ||
             pixels > limits.MaxPixels() || pixels * 4 > limits.MaxDecodedBytes())
        refusal = fmt::format("The video '{}' is {} x {} pixels, beyond what the control shows.", VideoLabel(), width,
                              height);
    if (!refusal.empty()) {
        // Whoever waits for the end hears of it.
        video_ = nullptr;
        QueueCompletion();
        throw ContentError(refusal);
    }
    // Clears started_ as well, so the next Play starts this video's sound from its own data
    // instead of resuming.
    ResetClock();
    if (SoundPlayer* player = SoundPlayer::Current()) player->StopVideoSound();
    onComplete_ = [] {};

    // One over the length in seconds: 150 frames at 15 a second last 10 seconds, which gives 0.1.
    invLength_ = static_cast<float>(video_->FrameRate()) / static_cast<float>(video_->FrameCount());
    // Must be set before Upload, which uses the sheet's width as its row stride.
    textureSize_ = texture;
    if (videoSheet_ != nullptr) videoSheet_->Dispose();
    videoSheet_ = std::make_shared<Sheet>(Sheet::FullColourKind, texture);
    videoSheet_->GetData();
    Upload();
    // The sprite covers the video's own size, so the sheet's padding is not drawn.
    frameSprite_ = std::make_shared<const SpriteFrame>(
        SpriteFrame::CreateDefaultOffset(videoSheet_, {0, 0}, {width, height}, SpriteFrame::FullColourChannel, 1.0f));
    Fit();
}

void MoviePlaybackControl::Upload() {
    // Released with the control's removal.
    if (videoSheet_ == nullptr) return;
    const std::span<const uint32_t> frame = video_->CurrentFrameData();
    const std::span<uint8_t> pixels = videoSheet_->Data();
    const int32_t width = video_->Width(), height = video_->Height();
    // A short frame leaves the rest of the picture as it was.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // The frame is packed by video width, the sheet by texture width. In a 320-wide video
            // on a 512-wide sheet, pixel (5, 2) is read at 645 and written at 1029.
            const std::size_t from = static_cast<std::size_t>(y) * width + x;
            if (from >= frame.size()) break;
            GraphicsUtil::StoreArgb(pixels, static_cast<int64_t>(y) * textureSize_.X + x, frame[from]);
        }
    videoSheet_->MarkDirty();
    ++uploads_;
}

// Needs an open video with non-zero sides, which Open ensures. AspectRatio stretches the height,
// so it counts when the height is fitted.
double MoviePlaybackControl::FitScale() const {
    const UiRect r = RenderBounds();
    return MovieFloatMin(static_cast<double>(r.Width) / video_->Width(),
                         static_cast<double>(r.Height) / (AspectRatio * video_->Height()));
}

// Centres the picture and leaves bars on the looser side. With AspectRatio 1, a 320 x 200 video in
// bounds of 1000 x 600 at the origin gets scale 3, size 960 x 600 and origin (20, 0).
void MoviePlaybackControl::Fit() {
    const UiRect r = RenderBounds();
    const double scale = FitScale();
    const double width = video_->Width(), height = video_->Height();
    videoOrigin_[0] = static_cast<float>(r.X + (r.Width - scale * width) * 0.5);
    videoOrigin_[1] = static_cast<float>(r.Y + (r.Height - AspectRatio * (scale * height)) * 0.5);
    videoSize_[0] = static_cast<float>(std::ceil(scale * width));
    videoSize_[1] = static_cast<float>(std::ceil(scale * (AspectRatio * height)));
}

void MoviePlaybackControl::Play(Action onComplete) {
    if (video_ == nullptr) return;
    // Replaces the earlier action without running it, so a caller that resumes after a pause has
    // to pass its action again.
    onComplete_ = onComplete ? std::move(onComplete) : Action([] {});
    SoundPlayer* player = SoundPlayer::Current();
    // A fresh start, unless the clock ran since it was reset (a pause that
    // came before the clock moved is a pause all the same).
    if (!started_) {
        if (player != nullptr) {
            if (video_->HasAudio()) {
                const std::span<const uint8_t> audio = video_->AudioData();
                player->PlayVideoSound(std::vector<uint8_t>(audio.begin(), audio.end()), video_->AudioChannels(),
                                       video_->SampleBits(), video_->SampleRate());
            } else {
                player->ResumeVideoSound();
            }
        }
    } else if (player != nullptr) {
        player->ResumeVideoSound();
    }
    StartClock();
}

void MoviePlaybackControl::Pause() {
    // A clock that is not running has nothing to pause, and the sound is then left alone too.
    if (!running_ || video_ == nullptr) return;
    StopClock();
    if (SoundPlayer* player = SoundPlayer::Current()) player->PauseVideoSound();
}

// Rewinds but keeps the video open, so Play can start it afresh. Upload follows Reset so that the
// sheet shows the rewound frame.
void MoviePlaybackControl::Stop() {
    if (video_ == nullptr) return;
    ResetClock();
    if (SoundPlayer* player = SoundPlayer::Current()) player->StopVideoSound();
    video_->Reset();
    Upload();
    QueueCompletion();
}

// Stop has to come first, because it does nothing once video_ is null and the sound and the
// completion action would be left as they are.
void MoviePlaybackControl::CloseVideo() {
    Stop();
    video_ = nullptr;
    // The name no longer names what is open: loading it again opens it.
    cachedName_.reset();
}

void MoviePlaybackControl::QueueCompletion() {
    // Taken now: a video played before the queued call runs keeps its own.
    Action done = std::exchange(onComplete_, nullptr);
    // The exchange left onComplete_ empty, so a second Stop without a new Play or Open queues
    // nothing.
    if (!done) return;
    QueueForNextTick([anchor = std::weak_ptr<MoviePlaybackControl*>(anchor_), done = std::move(done)] {
        const std::shared_ptr<MoviePlaybackControl*> held = anchor.lock();
        // A control destroyed before the tick takes its completion action with it.
        if (held == nullptr || *held == nullptr) return;
        done();
    });
}

// Drawing.

void MoviePlaybackControl::DrawPassA() {
    if (video_ == nullptr || frameSprite_ == nullptr) return;
    if (running_) {
        SoundPlayer* player = SoundPlayer::Current();
        // With a sound track the picture follows the sound's position, which keeps the two
        // together; otherwise the stopwatch sets the pace.
        const double seconds = video_->HasAudio() && player != nullptr && !player->EngineFlag()
                                   ? static_cast<double>(player->VideoSoundPosition())
                                   : static_cast<double>(ElapsedTicks()) / static_cast<double>(TicksPerSecond);
        const int32_t count = video_->FrameCount();
        // With 150 frames and invLength_ 0.1, 4 seconds give 0.1 * 4 * 150 = frame 60. Narrowing
        // to float before truncating turns a product such as 59.9999999 into 60 instead of losing
        // a frame.
        const int32_t target =
            SaturatingCast<int32_t>(std::trunc(static_cast<float>(invLength_ * seconds * static_cast<double>(count))));
        // The video ends when the time has passed its frame count, or when the time lies behind
        // the frame shown, as when the sound's position falls back to zero.
        if (target > count || video_->CurrentFrameIndex() > target) {
            Stop();
            return;
        }
        int32_t advanced = 0;
        // Never past the last frame.
        while (video_->CurrentFrameIndex() < target && video_->CurrentFrameIndex() < count - 1) {
            video_->AdvanceFrame();
            ++advanced;
        }
        // Frames passed over are decoded but not copied; only the last one reached goes to the
        // sheet.
        if (advanced >= 1) Upload();
        if (advanced >= 2)
            WriteLogLine(LogChannel, fmt::format("The video '{}' skipped ahead {} frames to frame {}.", VideoLabel(),
                                                 advanced, video_->CurrentFrameIndex()));
    }
    DrawSpriteScaled(*frameSprite_, videoOrigin_[0], videoOrigin_[1], videoSize_[0], videoSize_[1]);
    if (DrawOverlay) DrawScanLines();
}

// Darkens every other row of the picture with a sheet one pixel wide, stretched over the bounds.
// It relies on DrawPassA having checked that a video is open.
void MoviePlaybackControl::DrawScanLines() {
    const QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    const float s = renderer != nullptr ? renderer->WindowScale() : 1.0f;
    // The rows are sized in window pixels, so a new window scale needs a new sheet.
    if (overlaySheet_ == nullptr || overlayScale_ != s) {
        if (overlaySheet_ != nullptr) overlaySheet_->Dispose();
        overlaySheet_ = nullptr;
        overlaySprite_ = nullptr;
        const UiRect r = RenderBounds();
        // Half a video pixel in window pixels, rounded. Window scale 2 and fit scale 3 give 3; in
        // bounds 600 high that makes 2 * 600 / 3 = 400 rows, on a sheet 512 high. The result is 0
        // when the two scales multiply to less than 1.
        const int32_t rowHeight = SaturatingCast<int32_t>(std::trunc(s * FitScale() * 0.5 + 0.5));
        if (rowHeight <= 0) {
            // Rows too thin to see: the overlay stays off.
            DrawOverlay = false;
            return;
        }
        const int32_t rows = SaturatingCast<int32_t>(std::trunc(s * static_cast<float>(r.Height) / rowHeight));
        const ImageDecodeLimits& limits = *ImageDecodeLimits::Default();
        // Returns with no overlay sprite, so nothing is drawn over the picture and the next draw
        // tries again.
        if (rows < 1 || rows > limits.MaxDimension()) return;
        auto sheet =
            std::make_shared<Sheet>(Sheet::FullColourKind, Int2Pair(1, QuadBatchRenderer::NextPowerOfTwo(rows)));
        sheet->GetData();
        const std::span<uint8_t> pixels = sheet->Data();
        // The sheet is one pixel wide, so the row number is also the pixel index. Even rows become
        // half-transparent black and odd rows are not written.
        for (int32_t row = 0; row < rows; row += 2) GraphicsUtil::StoreArgb(pixels, row, 0x80000000u);
        sheet->MarkDirty();
        overlaySheet_ = sheet;
        overlaySprite_ = std::make_shared<const SpriteFrame>(
            SpriteFrame::CreateDefaultOffset(sheet, {0, 0}, {1, rows}, SpriteFrame::FullColourChannel, 1.0f));
        // Snaps the origin to a whole window pixel, so the thin rows stay even: at scale 1.5, x =
        // 5 becomes 8 / 1.5.
        overlayOrigin_[0] = std::trunc(s * static_cast<float>(r.X) + 0.5f) / s;
        overlayOrigin_[1] = std::trunc(s * static_cast<float>(r.Y) + 0.5f) / s;
        overlaySize_[0] = static_cast<float>(r.Width);
        overlaySize_[1] = static_cast<float>(rows) * static_cast<float>(rowHeight) / s;
        overlayScale_ = s;
        ++overlayBuilds_;
    }
    DrawSpriteScaled(*overlaySprite_, overlayOrigin_[0], overlayOrigin_[1], overlaySize_[0], overlaySize_[1]);
}

// Input.

bool MoviePlaybackControl::HandleKey(const KeyboardInput& input) {
    if (input.Kind != KeyInputKind::Down || input.KeyCode != SkipKey || input.Modifiers != SkipModifiers || !Skippable)
        return false;
    // The key is consumed even without an open video; with one, the completion action is queued as
    // at a normal end.
    Stop();
    return true;
}

bool MoviePlaybackControl::HandleMouse(const PointerInput& input) {
    // While skippable, the control consumes pointer input within its bounds, but a click does not
    // stop the video.
    return RenderBounds().Contains(input.Position) && Skippable;
}

void MoviePlaybackControl::Removed() {
    WidgetNode::Removed();
    // The worker is joined before the sheets go. The anchor stays valid, so a result already
    // queued can still reach the control.
    StopWorker();
    ReleaseSheets();
}

// Removed and the destructor both call this; the pointers are cleared, so a second call finds
// nothing to dispose.
void MoviePlaybackControl::ReleaseSheets() {
    if (videoSheet_ != nullptr) videoSheet_->Dispose();
    if (overlaySheet_ != nullptr) overlaySheet_->Dispose();
    videoSheet_ = nullptr;
    overlaySheet_ = nullptr;
    frameSprite_ = nullptr;
    overlaySprite_ = nullptr;
}

const TypeInfo& MoviePlaybackControl::StaticType() {
    using T = MoviePlaybackControl;
    // The description is made on the first call and shared by later ones.
    static const TypeInfo& info = TypeInfo::Describe<T>("MoviePlaybackControl")
                                      .Base<WidgetNode>()
                                      .Interface<VideoPlaybackControl>()
                                      .Field("AspectRatio", &T::AspectRatio)
                                      .Field("DrawOverlay", &T::DrawOverlay)
                                      .Field("Skippable", &T::Skippable)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
