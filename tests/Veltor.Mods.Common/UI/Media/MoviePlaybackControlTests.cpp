/*
 * Drives the movie control with synthetic decoders and a hand-set clock, so which frame shows at a
 * given time can be worked out exactly. A decoder paints its frame index into its pixels, and the
 * control copies them to a sheet from which the tests read the index back. Tests move now forward
 * and then call DrawPassA, where the control catches up with the time. Completions go through the
 * game thread's queue, so they are seen after RunDueDelayedActions. The loading tests add a worker
 * that posts to the same queue.
 */
#include "Veltor.Mods.Common/UI/Media/MoviePlaybackControl.h"

#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/VideoDecoder.h"
#include "Veltor.Game/Graphics/VideoLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"
#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Veltor::Common {
namespace MoviePlaybackControlTests {

// Frames of known colours: frame i is 0xFF000000 + i everywhere.
class SyntheticVideo final : public VideoDecoder {
public:
    // Fill runs in the body, after the members' own initialisers, so index_ is already 0 and frame
    // 0 can be read before any AdvanceFrame.
    SyntheticVideo(uint16_t count, uint8_t rate, uint16_t width, uint16_t height, bool audio = false)
        : count_(count), rate_(rate), width_(width), height_(height), audio_(audio) {
        Fill();
    }
    uint8_t FrameRate() const override { return rate_; }
    uint16_t FrameCount() const override { return count_; }
    uint16_t Width() const override { return width_; }
    uint16_t Height() const override { return height_; }
    std::span<const uint32_t> CurrentFrameData() const override { return pixels_; }
    int32_t CurrentFrameIndex() const override { return index_; }
    // There is no stop at count_: the index would run on past the last frame, so the control has
    // to end the video itself.
    void AdvanceFrame() override {
        ++index_;
        ++advances;
        Fill();
    }
    // Goes back to frame 0 but leaves advances alone, which counts over the decoder's whole life.
    void Reset() override {
        index_ = 0;
        Fill();
    }
    bool HasAudio() const override { return audio_; }
    std::span<const uint8_t> AudioData() const override { return samples_; }
    int32_t AudioChannels() const override { return 1; }
    int32_t SampleBits() const override { return 16; }
    int32_t SampleRate() const override { return 22050; }

    // Public so that tests can tell a draw that decoded nothing from one that decoded.
    int32_t advances = 0;

private:
    // The product is taken in 64 bits because 65535 x 65535 does not fit in an int. For such sizes
    // pixels_ stays empty.
    void Fill() {
        // Huge test sizes are refused before any frame is read.
        if (static_cast<int64_t>(width_) * height_ > 4096 * 4096) return;
        // The index lands in the low bytes and alpha stays 0xFF: frame 4 is 0xFF000004.
        pixels_.assign(static_cast<std::size_t>(width_) * height_, 0xFF000000u + static_cast<uint32_t>(index_));
    }
    uint16_t count_;
    uint8_t rate_;
    uint16_t width_, height_;
    bool audio_;
    int32_t index_ = 0;
    std::vector<uint32_t> pixels_;
    // 4410 bytes are 2205 samples of 16 bits, a tenth of a second at 22050 Hz and so one frame at
    // rate 10.
    std::vector<uint8_t> samples_ = std::vector<uint8_t>(4410, 0);
};

// Reads "<frame count> <width> <height>" files at 10 frames a second.
class SyntheticVideoLoader final : public Object, public VideoLoader {
public:
    // Returns null for text without three numbers, as in noise.vid. A count of 0 still gives a
    // decoder, so refusing empty.vid is left to whoever opens it.
    std::unique_ptr<VideoDecoder> TryLoadVideo(Stream& stream, bool) override {
        std::string text;
        uint8_t byte = 0;
        while (stream.Read(std::span<uint8_t>(&byte, 1)) == 1) text.push_back(static_cast<char>(byte));
        int count = 0, width = 0, height = 0;
        if (std::sscanf(text.c_str(), "%d %d %d", &count, &width, &height) != 3) return nullptr;
        return std::make_unique<SyntheticVideo>(static_cast<uint16_t>(count), 10, static_cast<uint16_t>(width),
                                                static_cast<uint16_t>(height));
    }
    static const TypeInfo& StaticType() {
        // Described once, on the first call. The fixture holds its loaders as plain Objects, so
        // the link to VideoLoader has to be part of the type description.
        static const TypeInfo& info =
            TypeInfo::Describe<SyntheticVideoLoader>("SyntheticVideoLoader").Interface<VideoLoader>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Sets up one control in the button fixture's panel, with files in memory and time that stands
// still until a test adds to now.
class MoviePlaybackControlTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        movie->Bounds = IntRect(0, 0, 640, 480); // (100, 50) on the screen
        // Captures the fixture and reads now at each call, so adding to now is enough to move the
        // control's clock.
        movie->Ticks = [this] { return now; };
        panel->AddChild(movie);
        files.Set("intro.vid", "30 32 20");
        files.Set("outro.vid", "5 16 16");
        files.Set("empty.vid", "0 16 16");
        files.Set("noise.vid", "not a video");
        loaders.push_back(std::make_unique<SyntheticVideoLoader>());
        movie->Files = &files;
        // A vector of unique_ptr cannot be copied, so the control gets a view of this one. The
        // loader is pushed first because a later push_back could move the storage under that view.
        movie->VideoLoaders = loaders;
    }
    void TearDown() override {
        // Work still queued runs here, while the fixture's members and the base set-up exist.
        RunDueDelayedActions();
        ButtonTest::TearDown();
    }
    // The test and the control share the decoder, so a test can read its index and advances after
    // the control has drawn. The rate is fixed at 10 to match Frame.
    std::shared_ptr<SyntheticVideo> OpenVideo(uint16_t count = 30, uint16_t width = 320, uint16_t height = 200) {
        auto video = std::make_shared<SyntheticVideo>(count, 10, width, height);
        movie->Open(video);
        return video;
    }
    // The first pixel of the video sheet.
    uint32_t ShownColour() const {
        // Needs a video sheet, so a video must be open and the control still in the tree. The
        // bytes are joined lowest first, which gives the decoder's colour value back on any host.
        uint8_t b[4];
        std::memcpy(b, movie->VideoSheet()->Data().data(), 4);
        return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
    }
    // Drains the game thread's queue until the check holds (the worker
    // posts there), for at most two seconds.
    template <class F>
    bool DrainUntil(F&& done) {
        // 400 rounds of 5 ms make the two seconds. The queue runs before the check, so a result
        // that is already posted is seen without sleeping.
        for (int i = 0; i < 400; ++i) {
            RunDueDelayedActions();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // The ticks of one frame at 10 frames a second, the rate that both OpenVideo and the loader
    // use. A video at another rate would need its own step.
    static constexpr int64_t Frame = MoviePlaybackControl::TicksPerSecond / 10;

    // Shared with the panel once added, which lets a test take it out of the tree and then drop
    // the last reference itself.
    std::shared_ptr<MoviePlaybackControl> movie = std::make_shared<MoviePlaybackControl>();
    int64_t now = 0;
    Veltor::Testing::MemoryFileSystem files;
    std::vector<std::unique_ptr<Object>> loaders;
};

TEST_F(MoviePlaybackControlTest, ThePictureIsFittedAtTheAspectAndCentred) {
    struct Case {
        IntRect bounds;
        double aspect;
        float x, y, width, height;
    };
    // The video is 320 x 200 and the panel starts at (100, 50). At aspect 1.2 the picture counts
    // as 320 x 240, so 640 x 600 gives min(2, 2.5) = 2 and a height of 480; half of the 120 left
    // over moves y from 50 to 110. In 960 x 480 half of the spare 320 moves x from 100 to 260. The
    // last row has aspect 1.0, so the height stays 200 x 2 = 400.
    const std::vector<Case> cases = {
        {{0, 0, 640, 480}, 1.2, 100, 50, 640, 480},  // scale min(2, 2)
        {{0, 0, 640, 600}, 1.2, 100, 110, 640, 480}, // centred vertically
        {{0, 0, 960, 480}, 1.2, 260, 50, 640, 480},  // and horizontally
        {{10, 0, 640, 400}, 1.0, 110, 50, 640, 400},
    };
    for (const Case& c : cases) {
        movie->Bounds = c.bounds;
        movie->AspectRatio = c.aspect;
        OpenVideo();
        EXPECT_EQ(movie->VideoOriginX(), c.x);
        EXPECT_EQ(movie->VideoOriginY(), c.y);
        EXPECT_EQ(movie->VideoWidth(), c.width);
        EXPECT_EQ(movie->VideoHeight(), c.height);
    }
    // The sides are rounded up to powers of two, 320 to 512 and 200 to 256, so the sprite must
    // take just the 320 x 200 corner that holds the picture.
    EXPECT_EQ(movie->TextureSize(), Int2Pair(512, 256));
    EXPECT_EQ(ShownColour(), 0xFF000000u);
    // Cleared so that the front sprite is the first one of this draw, which is the video and not
    // the scan lines over it.
    target.sprites.clear();
    movie->DrawPassA();
    ASSERT_FALSE(target.sprites.empty());
    EXPECT_EQ(target.sprites.front().Source, IntRect(0, 0, 320, 200));
}

TEST_F(MoviePlaybackControlTest, FramesAreDecodedUpToTheClockWithOneUploadPerDraw) {
    const auto video = OpenVideo();
    movie->DrawOverlay = false;
    movie->Play();
    Veltor::Testing::CapturedLog log;
    // Opening may already have uploaded the first frame, so uploads are compared with this count
    // and not with 0.
    const int32_t uploads = movie->UploadCount();
    movie->DrawPassA();
    EXPECT_EQ(video->advances, 0);
    EXPECT_EQ(movie->UploadCount(), uploads) << "nothing new to show";

    now += Frame;
    movie->DrawPassA();
    EXPECT_EQ(video->CurrentFrameIndex(), 1);
    EXPECT_TRUE(log.Take().empty());

    // The clock now stands at 4 frames and the decoder at 1, so three frames are decoded in one
    // draw. Frames 2 and 3 never reach the sheet: the total is two uploads, one for frame 1 and
    // one for frame 4. A step of a single frame logs nothing, but this one logs a line with the
    // number 3.
    now += 3 * Frame; // three frames late
    movie->DrawPassA();
    EXPECT_EQ(video->CurrentFrameIndex(), 4);
    EXPECT_EQ(movie->UploadCount(), uploads + 2);
    EXPECT_EQ(ShownColour(), 0xFF000004u);
    const std::vector<std::string> lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("3 frames"), std::string::npos) << lines[0];

    // The clock pauses and resumes where it was.
    movie->Pause();
    // These 100 frames pass while paused and must not count: after one more frame of play the
    // elapsed time is 4 + 1 = 5 frames.
    now += 100 * Frame;
    movie->DrawPassA();
    EXPECT_EQ(video->CurrentFrameIndex(), 4);
    movie->Play();
    now += Frame;
    movie->DrawPassA();
    EXPECT_EQ(video->CurrentFrameIndex(), 5);
    EXPECT_EQ(movie->ElapsedTicks(), 5 * Frame);
}

TEST_F(MoviePlaybackControlTest, AVideoWithSoundTakesItsTimeFromTheSoundAndPausesIt) {
    auto video = std::make_shared<SyntheticVideo>(30, 10, 32, 20, true);
    movie->Open(video);
    movie->DrawOverlay = false;
    movie->Play();
    ASSERT_EQ(output->Played.size(), 1u);
    const std::shared_ptr<Veltor::Testing::RecordedSound> sound = output->Played.back();
    // 0.25 s at 10 frames a second is 2.5, cut down to frame 2. The clock has not moved, so
    // following it would have left frame 0.
    sound->Seconds = 0.25f;
    movie->DrawPassA();
    EXPECT_EQ(video->CurrentFrameIndex(), 2) << "the sound's time, not the clock's";
    // Drops the calls made by starting, leaving the pause and the resume to be compared.
    output->Calls.clear();
    movie->Pause();
    movie->Play();
    EXPECT_EQ(output->Calls, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(output->Played.size(), 1u) << "resumed, not started again";
}

TEST_F(MoviePlaybackControlTest, TheEndRewindsAndRunsTheCompletionOnceAfterTheTick) {
    const auto video = OpenVideo(5);
    int32_t done = 0;
    movie->Play([&] { ++done; });
    // Five frames have the indices 0 to 4, so after four frame times the last one is still showing
    // and the video has not ended.
    now += 4 * Frame;
    movie->DrawPassA();
    EXPECT_EQ(video->CurrentFrameIndex(), 4);
    now += 10 * Frame; // past the end
    movie->DrawPassA();
    EXPECT_EQ(video->CurrentFrameIndex(), 0) << "rewound";
    EXPECT_EQ(ShownColour(), 0xFF000000u) << "the first frame shows";
    EXPECT_FALSE(movie->ClockRunning());
    EXPECT_EQ(done, 0) << "not before the tick";
    RunDueDelayedActions();
    EXPECT_EQ(done, 1);
    // The end has already used up the completion, so a Stop after it has nothing left to queue.
    movie->Stop();
    RunDueDelayedActions();
    EXPECT_EQ(done, 1) << "once";
    EXPECT_EQ(movie->Video(), video) << "the video stays";
    movie->CloseVideo();
    EXPECT_EQ(movie->Video(), nullptr);
    movie->Play();
    movie->DrawPassA(); // nothing without a video
}

TEST_F(MoviePlaybackControlTest, AStopsCompletionIsTheStoppedPlaysEvenWhenPlayedAgainBeforeTheTick) {
    OpenVideo(5);
    std::vector<std::string> done;
    movie->Play([&] { done.push_back("first"); });
    movie->Stop();
    // The first completion is still queued at this point. It must have been taken out of the
    // control by Stop, or this Play would replace it and the tick would run the second one too
    // early.
    movie->Play([&] { done.push_back("second"); });
    RunDueDelayedActions();
    EXPECT_EQ(done, std::vector<std::string>{"first"});
    movie->Stop();
    RunDueDelayedActions();
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MoviePlaybackControlTest, DecodersThatCannotPlayAreRefusedAndTheCompletionRuns) {
    struct Case {
        uint16_t count;
        uint8_t rate;
        uint16_t width, height;
    };
    // No frames, no rate, a picture too large for a sheet, and no width.
    const std::vector<Case> cases = {{0, 10, 16, 16}, {5, 0, 16, 16}, {5, 10, 65535, 65535}, {5, 10, 0, 16}};
    for (const Case& c : cases) {
        OpenVideo(5);
        int32_t done = 0;
        movie->Play([&] { ++done; });
        // The refused decoder also ends the video that was playing: it is closed and its
        // completion is queued, so a caller waiting for the end is not left hanging. The rate is
        // printed as an int because a uint8_t would come out as a character.
        EXPECT_THROW(movie->Open(std::make_shared<SyntheticVideo>(c.count, c.rate, c.width, c.height)), ContentError)
            << c.count << " " << int{c.rate} << " " << c.width;
        EXPECT_EQ(movie->Video(), nullptr);
        RunDueDelayedActions();
        EXPECT_EQ(done, 1);
    }
}

TEST_F(MoviePlaybackControlTest, TheSkipKeyAndPointerFollowTheSkippableFlag) {
    OpenVideo();
    int32_t done = 0;
    movie->Play([&] { ++done; });
    KeyboardInput escape;
    escape.KeyCode = Keycode::Escape;
    KeyboardInput shifted = escape;
    shifted.Modifiers = ModifierKeys::Shift;
    KeyboardInput up = escape;
    up.Kind = KeyInputKind::Up;
    EXPECT_FALSE(movie->HandleKey(shifted));
    EXPECT_FALSE(movie->HandleKey(up));
    // The control covers x from 100 to 740 and y from 50 to 530, so (150, 60) is inside and (10,
    // 10) is not. A press inside is taken, so it goes no further, but playback goes on.
    EXPECT_TRUE(movie->HandleMouse(ButtonTesting::Pointer(PointerEventKind::Down, 150, 60)));
    EXPECT_FALSE(movie->HandleMouse(ButtonTesting::Pointer(PointerEventKind::Down, 10, 10)));
    EXPECT_TRUE(movie->ClockRunning()) << "a press does not stop it";
    EXPECT_TRUE(movie->HandleKey(escape));
    EXPECT_FALSE(movie->ClockRunning());
    RunDueDelayedActions();
    EXPECT_EQ(done, 1);

    movie->Skippable = false;
    EXPECT_FALSE(movie->HandleKey(escape));
    EXPECT_FALSE(movie->HandleMouse(ButtonTesting::Pointer(PointerEventKind::Down, 150, 60)));
}

TEST_F(MoviePlaybackControlTest, TheScanLinesAreBuiltOnceAndThinRowsTurnThemOff) {
    OpenVideo();
    movie->DrawPassA();
    movie->DrawPassA();
    EXPECT_EQ(movie->OverlayBuilds(), 1);
    ASSERT_NE(movie->OverlaySheet(), nullptr);
    // Scale 2 at window scale 1: rows of 1, 480 of them in a column of 512.
    EXPECT_EQ(movie->OverlaySheet()->Size(), Int2Pair(1, 512));
    EXPECT_EQ(movie->OverlaySprite()->Bounds().Size(), Int2Pair(1, 480));
    const std::span<uint8_t> rows = movie->OverlaySheet()->Data();
    // Even rows are half dark with alpha 128 and odd rows are clear. Row 480 is even too, but it
    // lies past the picture in the padding up to 512 and must stay clear. The sheet is one pixel
    // wide, so a row is 4 bytes.
    for (int32_t row : {0, 1, 2, 479, 480}) {
        uint32_t pixel = 0;
        std::memcpy(&pixel, rows.data() + row * 4, 4);
        EXPECT_EQ(pixel >> 24, row % 2 == 0 && row < 480 ? 128u : 0u) << row;
    }

    // A picture scaled below 1 has rows of 0: the overlay goes off for good.
    auto small = std::make_shared<MoviePlaybackControl>();
    // 100 / 320 is about 0.31, so the width alone keeps the scale below 1 whatever the aspect.
    small->Bounds = IntRect(0, 0, 100, 100);
    panel->AddChild(small);
    small->Open(std::make_shared<SyntheticVideo>(5, 10, 320, 200));
    small->DrawPassA();
    EXPECT_FALSE(small->DrawOverlay);
    EXPECT_EQ(small->OverlaySheet(), nullptr);
    small->DrawPassA();
    EXPECT_EQ(small->OverlayBuilds(), 0);

    // Leaving the tree releases both sheets.
    panel->RemoveChild(movie.get());
    EXPECT_EQ(movie->VideoSheet(), nullptr);
    EXPECT_EQ(movie->OverlaySheet(), nullptr);
}

TEST_F(MoviePlaybackControlTest, LoadingByNameKeepsTheCurrentVideoAndItsPosition) {
    movie->Load("intro.vid");
    ASSERT_NE(movie->Video(), nullptr);
    EXPECT_EQ(movie->Video()->Width(), 32);
    movie->Play();
    now += 2 * Frame;
    movie->DrawPassA();
    const int32_t position = movie->Video()->CurrentFrameIndex();
    // A name that is already loaded is not opened again; a new decoder would have started at frame
    // 0 and lost the two frames played.
    movie->Load("intro.vid");
    EXPECT_EQ(movie->Video()->CurrentFrameIndex(), position);
    EXPECT_TRUE(movie->ClockRunning());
    // A missing file fails when it is opened, while noise.vid opens but no loader accepts its
    // text.
    EXPECT_THROW(movie->Load("missing.vid"), Error);
    EXPECT_THROW(movie->Load("noise.vid"), ContentError);
}

TEST_F(MoviePlaybackControlTest, LoadAndPlayRunsEachCallbackOnceOnTheGameThread) {
    std::vector<std::string> calls;
    const std::thread::id game = std::this_thread::get_id();
    // The name is captured by value because the returned function runs long after this call has
    // ended. calls needs no lock, since the callbacks are expected on the game thread alone.
    auto callback = [&](std::string name) {
        return [&calls, game, name] {
            EXPECT_EQ(std::this_thread::get_id(), game);
            calls.push_back(name);
        };
    };
    // The first load is superseded by the second before it could play.
    movie->LoadAndPlay("intro.vid", callback("intro"));
    movie->LoadAndPlay("outro.vid", callback("outro"));
    // By the time outro plays, intro has run its callback without having been shown; a superseded
    // load still reports back.
    ASSERT_TRUE(DrainUntil([&] { return movie->ClockRunning(); }));
    EXPECT_EQ(calls, std::vector<std::string>{"intro"});
    EXPECT_EQ(movie->Video()->Width(), 16);
    movie->LoadAndPlay("outro.vid", callback("again")); // the current name: nothing
    // Ten frame times are well past the five frames of outro. Its end queues the callback, and the
    // again callback is never called.
    now += 10 * Frame;
    movie->DrawPassA();
    RunDueDelayedActions();
    EXPECT_EQ(calls, (std::vector<std::string>{"intro", "outro"}));
    EXPECT_EQ(movie->Video(), nullptr) << "closed after playing";

    // Failures are logged and run the callback.
    Veltor::Testing::CapturedLog log;
    movie->LoadAndPlay("missing.vid", callback("missing"));
    ASSERT_TRUE(DrainUntil([&] { return calls.size() == 3; }));
    // This file loads, but its decoder has no frames and is refused, so it fails later than the
    // missing one and must still log one line and call back.
    movie->LoadAndPlay("empty.vid", callback("empty"));
    ASSERT_TRUE(DrainUntil([&] { return calls.size() == 4; }));
    EXPECT_EQ(calls.back(), "empty");
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(MoviePlaybackControlTest, QueuedWorkForAControlThatWentOnlyRunsTheCallback) {
    int32_t calls = 0;
    movie->LoadAndPlay("intro.vid", [&] { ++calls; });
    panel->RemoveChild(movie.get()); // joins the worker
    // Drops the last reference while the worker's result may still be queued. That work must not
    // touch the control, yet has to run the callback.
    movie.reset();
    RunDueDelayedActions();
    EXPECT_EQ(calls, 1);
}

} // namespace MoviePlaybackControlTests
} // namespace Veltor::Common
