// Bytes as synthetic videos (frame rate, frame count, size, with or without
// sound of any channel count, sample size and rate; frames shorter than
// the picture) opened in a movie control of any size and aspect, then as
// draws at any time steps, pauses, plays, stops, skip keys and window-free
// overlay builds, with a sound player over a recording output: a decoder
// the control cannot play is refused with a ContentError, and nothing else
// escapes; the frame index never passes the last frame.

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Graphics/VideoDecoder.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Mods.Common/UI/Media/MoviePlaybackControl.h"
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"

#include "FuzzSupport.h"
#include "TestSupport/Graphics/RecordingSoundOutput.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// A decoder whose properties come from the input. The order of reads in the constructor is the
// input layout, so changing it gives saved inputs another meaning.
class MovieFuzzDecoder final : public Veltor::VideoDecoder {
public:
    MovieFuzzDecoder(Veltor::Fuzzing::ByteReader& in) {
        rate_ = in.Byte();
        // One byte gives the low eight bits and the lowest bit of another the ninth, so the count
        // runs from 0 to 511; 44 with the ninth bit set is 300.
        count_ = static_cast<uint16_t>(in.Byte() | (in.Byte() & 1) << 8);
        const uint8_t shape = in.Byte();
        // Mostly small pictures; now and then the largest sizes the format
        // allows, which must be refused before any allocation.
        width_ = (shape & 0x80) != 0 ? 65535 : static_cast<uint16_t>(in.Byte() % 80);
        // The size byte is read only when the flag bit is clear, so the flags also decide where
        // the following values start.
        height_ = (shape & 0x40) != 0 ? 65535 : static_cast<uint16_t>(in.Byte() % 80);
        audio_ = (shape & 1) != 0;
        // Gives 0 to 3 channels, so both no channels at all and more than stereo occur.
        channels_ = static_cast<int32_t>(in.Byte() % 4);
        bits_ = (shape & 2) != 0 ? 8 : 16;
        sampleRate_ = static_cast<int32_t>(in.Byte()) * 200;
        samples_.assign(in.Byte() * 4u, 0);
        shortBy_ = in.Byte() % 3;
        // Comes last because Fill uses the size and shortBy_ set above.
        Fill();
    }
    uint8_t FrameRate() const override { return rate_; }
    uint16_t FrameCount() const override { return count_; }
    uint16_t Width() const override { return width_; }
    uint16_t Height() const override { return height_; }
    std::span<const uint32_t> CurrentFrameData() const override { return pixels_; }
    int32_t CurrentFrameIndex() const override { return index_; }
    // The index is checked after the step, so moving on from the last frame fails. With a count of
    // 1, any advance does.
    void AdvanceFrame() override {
        ++index_;
        Veltor::Fuzzing::Check(index_ < count_);
        Fill();
    }
    // Goes back to frame 0 without a check, which leaves the index at 0 even when the count is 0.
    void Reset() override {
        index_ = 0;
        Fill();
    }
    bool HasAudio() const override { return audio_; }
    std::span<const uint8_t> AudioData() const override { return samples_; }
    int32_t AudioChannels() const override { return channels_; }
    int32_t SampleBits() const override { return bits_; }
    int32_t SampleRate() const override { return sampleRate_; }

private:
    void Fill() {
        // Widened to 64 bits before multiplying, since 65535 * 65535 does not fit in 32. Small
        // sizes reach at most 79 * 79 = 6241 pixels and pass the limit of 6400; a larger area
        // leaves the buffer empty.
        const int64_t area = static_cast<int64_t>(width_) * height_;
        if (area > 80 * 80) return;
        // shortBy_ cuts the frame to a half or a third: 10 x 10 with 2 gives 33 pixels instead of
        // 100. The index is added to the colour, so each frame has its own.
        pixels_.assign(static_cast<std::size_t>(area / (1 + shortBy_)), 0xFF000000u + static_cast<uint32_t>(index_));
    }
    uint8_t rate_ = 0;
    uint16_t count_ = 0, width_ = 0, height_ = 0;
    bool audio_ = false;
    int32_t channels_ = 0, bits_ = 16, sampleRate_ = 0, shortBy_ = 0;
    int32_t index_ = 0;
    std::vector<uint32_t> pixels_;
    std::vector<uint8_t> samples_;
};

class MovieFuzzTarget final : public Veltor::Common::UiDrawTarget {
public:
    void DrawSprite(const Veltor::SpriteFrame&, Veltor::Float3Vector, Veltor::Float3Vector) override {}
    void DrawPaletteSprite(const Veltor::SpriteFrame&, const Veltor::PaletteReference*, Veltor::Float3Vector,
                           float) override {}
    void DrawRect(Veltor::Float3Vector, Veltor::Float3Vector, float, Veltor::ArgbColor) override {}
    void FillRect(Veltor::Float3Vector, Veltor::Float3Vector, Veltor::ArgbColor) override {}
    void FillQuad(Veltor::Float3Vector, Veltor::Float3Vector, Veltor::Float3Vector, Veltor::Float3Vector,
                  Veltor::ArgbColor, Veltor::ArgbColor, Veltor::ArgbColor, Veltor::ArgbColor) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    using Fuzzing::Check;
    Fuzzing::ByteReader in{data, size};
    WidgetRoot& root = WidgetRoot::Instance();
    // Drops widgets left in the singleton root before this run adds its own.
    root.Reset();
    MovieFuzzTarget target;
    Common::UiDrawTarget::Install(&target);
    SoundSettings settings;
    // The recording output and this function share the state, so the played sounds can still be
    // reached after the output has moved into the player.
    auto shared = std::make_shared<Veltor::Testing::RecordingSoundOutput::Shared>();
    shared->Silent = (in.Byte() & 1) != 0;
    SoundPlayer::Install(
        std::make_unique<SoundPlayer>(std::make_unique<Veltor::Testing::RecordingSoundOutput>(shared), settings));
    {
        auto screen = std::make_shared<ContainerWidget>();
        root.Root().AddChild(screen);
        auto movie = std::make_shared<Common::MoviePlaybackControl>();
        // Sizes run from -20 to 745, and a byte of 6 or less gives a negative one: 6 * 3 - 20 =
        // -2.
        movie->Bounds = IntRect(in.Byte() % 50, in.Byte() % 50, in.Byte() * 3 - 20, in.Byte() * 3 - 20);
        // A byte of 64 gives 1.0, and 0 gives an aspect of zero.
        movie->AspectRatio = static_cast<double>(in.Byte()) / 64.0;
        int64_t now = 0;
        // Time moves only when a draw operation adds to now, so playback is repeatable and never
        // runs backwards.
        movie->Ticks = [&now] { return now; };
        screen->AddChild(movie);
        auto decoder = std::make_shared<MovieFuzzDecoder>(in);
        try {
            // After a refusal the control must hold no video, yet the operations still run, so
            // each is also tried with nothing open.
            movie->Open(decoder);
        } catch (const ContentError&) {
            Check(movie->Video() == nullptr);
        }
        while (in.More()) {
            const uint8_t op = in.Byte();
            switch (op % 8) {
            case 0: movie->Play(); break;
            case 1: movie->Pause(); break;
            case 2: movie->Stop(); break;
            case 3: {
                KeyboardInput key;
                key.KeyCode = Keycode::Escape;
                movie->HandleKey(key);
                break;
            }
            case 4: RunDueDelayedActions(); break;
            // Moves the position of the newest sound, to 31.875 seconds at most. If nothing has
            // been played, no byte is consumed and back is not called on an empty list.
            case 5: shared->Played.empty() ? void() : void(shared->Played.back()->Seconds = in.Byte() / 8.0f); break;
            default:
                now += static_cast<int64_t>(in.Byte()) * 100'000;
                movie->DrawPassA();
                break;
            }
            // Checked after every operation. An open video with no frames would fail at once, as 0
            // < 0 is false.
            if (movie->Video() != nullptr) Check(movie->Video()->CurrentFrameIndex() < movie->Video()->FrameCount());
        }
        // The video is closed first and the due actions run afterwards, while the control and its
        // clock still exist.
        movie->CloseVideo();
        RunDueDelayedActions();
    }
    // The widgets are released before the sound player and the draw target are removed, so
    // anything they do on the way out still finds both installed.
    root.Reset();
    SoundPlayer::Uninstall();
    // The target is a local object, so its address must be withdrawn before the function returns.
    Common::UiDrawTarget::Install(nullptr);
    return 0;
}
