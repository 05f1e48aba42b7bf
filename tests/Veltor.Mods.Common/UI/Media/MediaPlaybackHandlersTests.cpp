/*
 * Drives MediaPlaybackHandlers against a fake panel and checks which buttons, texts and slider
 * values follow from the playback state. The handlers keep no copy of that state: a test writes it
 * straight into the fake, calls a handler or a bound callback, and reads back either the changed
 * state or the list of calls the fake recorded. Video cases use a real MoviePlaybackControl with a
 * decoder that never moves. One order runs through the tests: a sound is stopped before the next
 * one starts.
 */
#include "Veltor.Mods.Common/UI/Media/MediaPlaybackHandlers.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/VideoDecoder.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Media/MediaPlaybackView.h"
#include "Veltor.Mods.Common/UI/Media/MoviePlaybackControl.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MediaPlaybackHandlersTests {

// A decoder whose frame count is the one thing a test chooses. It stays on frame 0 and has no
// audio, so position texts are predictable and whether a movie is running has to be read from the
// control's clock.
class StillVideo final : public VideoDecoder {
public:
    explicit StillVideo(uint16_t count) : count_(count) {}
    uint8_t FrameRate() const override { return 10; }
    uint16_t FrameCount() const override { return count_; }
    uint16_t Width() const override { return 4; }
    uint16_t Height() const override { return 4; }
    std::span<const uint32_t> CurrentFrameData() const override { return pixels_; }
    int32_t CurrentFrameIndex() const override { return 0; }
    void AdvanceFrame() override {}
    void Reset() override {}
    bool HasAudio() const override { return false; }
    std::span<const uint8_t> AudioData() const override { return {}; }
    int32_t AudioChannels() const override { return 0; }
    int32_t SampleBits() const override { return 0; }
    int32_t SampleRate() const override { return 0; }

private:
    uint16_t count_;
    // 4 x 4 pixels, matching Width and Height.
    std::vector<uint32_t> pixels_ = std::vector<uint32_t>(16, 0xFF000000u);
};

// Stands in for the panel behind the handlers. Actions append a line to calls, so a test can check
// their order as well as their arguments, while queries answer from the public state or with fixed
// values.
class FakeMediaPanel final : public MediaPlaybackView {
public:
    MediaPlaybackState& State() override { return state; }
    MoviePlaybackControl& Movie() override { return *movie; }
    // With three entries index 2 goes to 0. Items must hold a list here, since it is dereferenced
    // without a test.
    int32_t NextIndex() override {
        return state.ItemIndex + 1 >= static_cast<int32_t>(state.Items->size()) ? 0 : state.ItemIndex + 1;
    }
    // The opposite wrap: with three entries index 0 goes to 2.
    int32_t PreviousIndex() override {
        return state.ItemIndex - 1 < 0 ? static_cast<int32_t>(state.Items->size()) - 1 : state.ItemIndex - 1;
    }
    // The names "hidden" here and "unlisted" in InEntryTable are the two entries the fake turns
    // down, each by one test, so a case can tell which of the two decided.
    bool MatchesFilter(const std::string& entry) const override { return entry != "hidden"; }
    void RefreshList() override { calls.push_back("refresh"); }
    void Play(const std::string& entry) override { calls.push_back("play " + entry); }
    void Stop() override { calls.push_back("stop"); }
    std::shared_ptr<ListRowControl> BuildRow(const std::string& entry) override {
        calls.push_back("build " + entry);
        return std::make_shared<ListRowControl>();
    }
    void BindRowAction(ListRowControl&, const std::string& entry) override { calls.push_back("bind " + entry); }
    // An unknown bit gives an empty span, and find leaves the map as it was. The span points into
    // the stored vector, so it holds only until that category changes.
    std::span<const std::string> CategoryMembers(int32_t bit) const override {
        const auto found = categories.find(bit);
        return found != categories.end() ? std::span<const std::string>(found->second) : std::span<const std::string>();
    }
    bool InEntryTable(const std::string& entry) const override { return entry != "unlisted"; }
    // Handles count up from 1, so a test can name in advance which sound is stopped: the first
    // start returns 1, the second 2.
    int32_t StartSound(const std::string& sound, float volume) override {
        calls.push_back(fmt::format("start {} {}", sound, volume));
        return ++handles;
    }
    void StopSound(int32_t handle) override { calls.push_back(fmt::format("stop sound {}", handle)); }
    // A fraction of the length, not a time: half of the 3250 ms below puts the position at 1625.
    float SoundPosition(int32_t) const override { return 0.5f; }
    int32_t SoundLength(const std::string&) const override { return 3250; }
    float SoundVolume() const override { return 0.75f; }
    void CloseWindow() override { calls.push_back("close"); }
    void RunOnExit() override { calls.push_back("exit"); }

    MediaPlaybackState state;
    std::shared_ptr<MoviePlaybackControl> movie = std::make_shared<MoviePlaybackControl>();
    std::map<int32_t, std::vector<std::string>> categories;
    std::vector<std::string> calls;
    int32_t handles = 0;
};

class MediaPlaybackHandlersTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        panel->AddChild(fake.movie);
        fake.movie->Bounds = IntRect(0, 0, 40, 40);
        fake.movie->DrawOverlay = false;
    }
    FakeMediaPanel fake;
    // Declared after the fake, because the handlers refer to it from construction on and have to
    // be destroyed before it.
    MediaPlaybackHandlers handlers{fake};
    SliderControl position;
};

TEST_F(MediaPlaybackHandlersTest, WithoutASoundPlayOnlySetsTheFlagAndPauseShowsUntilOneIsChosen) {
    EXPECT_TRUE(handlers.PlayShown());
    EXPECT_FALSE(handlers.PauseShown());
    // No sound is chosen, so the click may not reach the panel's StartSound; the flag alone makes
    // the pause button replace the play button.
    handlers.PlayClicked();
    EXPECT_TRUE(fake.state.SoundPlaying);
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_TRUE(handlers.PauseShown());
    EXPECT_FALSE(handlers.PlayShown());
    // With a sound chosen the play button is shown even though SoundPlaying is still set, because
    // a click then starts the sound again.
    fake.state.CurrentSound = "rain";
    EXPECT_FALSE(handlers.PauseShown());
    EXPECT_TRUE(handlers.PlayShown());

    handlers.PlayClicked();
    handlers.PlayClicked();
    // The first click has no handle to stop. The second finds handle 1 and stops it before it
    // starts handle 2, so two sounds never overlap.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"start rain 0.75", "stop sound 1", "start rain 0.75"}));
    EXPECT_EQ(fake.state.SoundHandle, 2);
    handlers.PauseClicked();
    EXPECT_FALSE(fake.state.SoundPlaying);
}

TEST_F(MediaPlaybackHandlersTest, StopStopsTheSoundOrElseGoesBackToTheFirstEntry) {
    // The range is widened first, so that 4 lies inside it when the value is set.
    position.Maximum = 10.0f;
    position.SetValue(4.0f);
    fake.state.ItemIndex = 3;
    fake.state.SoundPlaying = true;
    fake.state.SoundHandle = 7;
    handlers.StopClicked(position);
    // With a handle the click is spent on the sound and the index stays at 3. Without one, below,
    // it rewinds the index to 0 and clears the flag. The slider returns to 0 in both cases.
    EXPECT_EQ(fake.calls, std::vector<std::string>{"stop sound 7"});
    EXPECT_EQ(fake.state.ItemIndex, 3);
    EXPECT_EQ(position.Value, 0.0f);

    fake.state.SoundHandle.reset();
    position.SetValue(4.0f);
    handlers.StopClicked(position);
    EXPECT_EQ(fake.state.ItemIndex, 0);
    EXPECT_FALSE(fake.state.SoundPlaying);
    EXPECT_EQ(position.Value, 0.0f);
}

TEST_F(MediaPlaybackHandlersTest, InVideoModeTheButtonsDriveTheMovie) {
    fake.state.VideoMode = true;
    fake.movie->Open(std::make_shared<StillVideo>(5));
    // Opening a video does not start its clock, so play is still the button on offer.
    EXPECT_TRUE(handlers.PlayShown());
    handlers.PlayClicked();
    EXPECT_TRUE(fake.movie->ClockRunning());
    EXPECT_TRUE(handlers.PauseShown());
    EXPECT_FALSE(handlers.PlayShown());
    handlers.PauseClicked();
    EXPECT_FALSE(fake.movie->ClockRunning());
    handlers.PlayClicked();
    handlers.StopClicked(position);
    EXPECT_FALSE(fake.movie->ClockRunning());
    fake.state.Items = std::vector<std::string>{"a", "b"};
    fake.state.ItemIndex = 1;
    // Two entries and index 1: outside video mode, with playback on, this would go to 0.
    handlers.PreviousClicked();
    EXPECT_EQ(fake.state.ItemIndex, 1) << "not in video mode";
    // The movie's frame index and frame count come first, then the entry's number counted from
    // one: index 1 of two entries reads "2 / 2".
    EXPECT_EQ(handlers.PositionText(), "0 / 5  2 / 2");
}

TEST_F(MediaPlaybackHandlersTest, ThePositionIsEnabledForSeveralEntriesASoundOrAMultiFrameVideo) {
    struct Case {
        const char* name;
        std::size_t items;
        bool video;
        uint16_t frames;
        bool sound;
        bool enabled;
    };
    // In video mode the frame count alone decides, which is why the last case stays disabled
    // although it has a sound. Outside it, either a sound or a second entry is enough.
    const std::vector<Case> cases = {
        {"one entry", 1, false, 0, false, false},    {"one entry and a sound", 1, false, 0, true, true},
        {"two entries", 2, false, 0, false, true},   {"a video of two frames", 1, true, 2, false, true},
        {"a still video", 1, true, 1, false, false}, {"video mode without a video", 1, true, 0, true, false},
    };
    for (const Case& c : cases) {
        fake.state = MediaPlaybackState();
        fake.state.Items = std::vector<std::string>(c.items, "x");
        fake.state.VideoMode = c.video;
        if (c.sound) fake.state.CurrentSound = "rain";
        // The movie is not part of the state replaced above, so the previous case's video has to
        // be closed separately. A frame count of 0 then leaves the control without one.
        fake.movie->CloseVideo();
        if (c.frames > 0) fake.movie->Open(std::make_shared<StillVideo>(c.frames));
        EXPECT_EQ(handlers.PositionEnabled(), c.enabled) << c.name;
    }
}

TEST_F(MediaPlaybackHandlersTest, ThePositionFollowsTheSoundOrTheIndexAndNextWraps) {
    fake.state.Items = std::vector<std::string>{"a", "b", "c"};
    fake.state.ItemIndex = 2;
    EXPECT_EQ(handlers.PositionValue(), 2.0f);
    handlers.NextClicked();
    EXPECT_EQ(fake.state.ItemIndex, 2) << "only while playing";
    fake.state.SoundPlaying = true;
    handlers.NextClicked();
    EXPECT_EQ(fake.state.ItemIndex, 0);
    handlers.PreviousClicked();
    EXPECT_EQ(fake.state.ItemIndex, 2);
    // The slider value is rounded, not cut off: 0.6 gives 1, where truncation would give 0.
    handlers.PositionChanged(0.6f);
    EXPECT_EQ(fake.state.ItemIndex, 1);
    EXPECT_EQ(handlers.CurrentItem(), "b");
    // One past the end of three entries is an error. For an empty list the answer is nullopt
    // although the index is still 3, so emptiness is tested before the range.
    fake.state.ItemIndex = 3;
    EXPECT_THROW(handlers.CurrentItem(), IndexOutOfRangeError);
    fake.state.Items->clear();
    EXPECT_EQ(handlers.CurrentItem(), std::nullopt);

    fake.state.CurrentSound = "rain";
    fake.state.SoundHandle = 1;
    // A chosen sound with a handle takes the position over from the index.
    EXPECT_EQ(handlers.PositionValue(), 1625.0f) << "half of 3250 ms";
    // Seconds to one decimal: 1625 ms is 1.625 and reads 1.6; 3250 ms is 3.25, halfway between two
    // tenths, and reads 3.2, not 3.3.
    EXPECT_EQ(handlers.PositionText(), "1.6 / 3.2");
}

TEST_F(MediaPlaybackHandlersTest, EntriesAreFilteredWhateverTheCaseAndSortedByLowerCaseName) {
    fake.state.FilterText = "rai";
    EXPECT_TRUE(handlers.FilterKeeps("HEAVY RAIN"));
    EXPECT_FALSE(handlers.FilterKeeps("Thunder"));
    fake.state.FilterText = "";
    EXPECT_TRUE(handlers.FilterKeeps("Thunder"));

    std::vector<std::string> entries = {"beta", "Alpha", "gamma", "Beta"};
    MediaPlaybackHandlers::SortEntries(entries);
    // "beta" and "Beta" have the same lower-case name and keep the order they came in.
    EXPECT_EQ(entries, (std::vector<std::string>{"Alpha", "beta", "Beta", "gamma"}));

    // Categories are keyed by the bits of the mask. "hidden" and "unlisted" are members of
    // category 2 on purpose, so that it is the filter or the entry table that rejects them and not
    // the category.
    fake.categories[2] = {"rain", "hidden", "unlisted"};
    fake.categories[8] = {"wind"};
    fake.state.CategoryMask = 2;
    EXPECT_TRUE(handlers.AcceptsEntry("rain"));
    EXPECT_FALSE(handlers.AcceptsEntry("wind")) << "not in a category of the mask";
    EXPECT_FALSE(handlers.AcceptsEntry("hidden")) << "the panel's filter";
    EXPECT_FALSE(handlers.AcceptsEntry("unlisted")) << "not in the entry table";
    // 2 | 8 is 10: one matching bit is enough, so "wind" is accepted through category 8.
    fake.state.CategoryMask = 2 | 8;
    EXPECT_TRUE(handlers.AcceptsEntry("wind"));
}

TEST_F(MediaPlaybackHandlersTest, RowsHighlightTheCurrentTitleAndPlayTheirEntry) {
    const auto row = handlers.MakeRow("rain");
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"build rain", "bind rain"}));
    EXPECT_FALSE(row->SelectedCheck());
    fake.state.CurrentTitle = "rain";
    // The same row now answers differently: its check reads the current title at each call, so
    // rows need no rebuilding when another entry is played.
    EXPECT_TRUE(row->SelectedCheck());
    row->Activated();
    EXPECT_EQ(fake.calls.back(), "play rain");

    fake.calls.clear();
    handlers.Refresh();
    handlers.CloseClicked();
    // Closing stops the playback first, then closes the window, and runs the exit callback last.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"refresh", "stop", "close", "exit"}));

    fake.state = MediaPlaybackState();
    EXPECT_FALSE(handlers.ItemsOrSecondEntryExist());
    fake.state.SecondaryEntry = "b";
    EXPECT_TRUE(handlers.ItemsOrSecondEntryExist());
    EXPECT_TRUE(handlers.SecondEntryExists());
    EXPECT_FALSE(handlers.ItemsExist());
    fake.state.SecondaryEntry.reset();
    // An empty list still counts as existing: the test is whether Items holds a list, not whether
    // that list has entries.
    fake.state.Items = std::vector<std::string>{};
    EXPECT_TRUE(handlers.ItemsExist());
    EXPECT_TRUE(handlers.ItemsOrSecondEntryExist());
    EXPECT_TRUE(handlers.ListShown());
    EXPECT_FALSE(handlers.VideoShown());
    EXPECT_FALSE(handlers.SecondEntryShown());
    EXPECT_TRUE(handlers.NoSoundLabelsShown());
    EXPECT_FALSE(handlers.SoundControlsEnabled());
    fake.state.SecondaryEntry = "b";
    EXPECT_TRUE(handlers.SecondEntryShown());
    // Video mode swaps the list for the video and enables the sound controls without a sound being
    // chosen. ListHidden then hides the video as well.
    fake.state.VideoMode = true;
    EXPECT_FALSE(handlers.ListShown());
    EXPECT_TRUE(handlers.VideoShown());
    EXPECT_TRUE(handlers.SoundControlsEnabled());
    fake.state.ListHidden = true;
    EXPECT_FALSE(handlers.VideoShown());
}

TEST_F(MediaPlaybackHandlersTest, TheVolumeSlidersShowAndSetThePanelsVolumes) {
    SliderControl first, second;
    handlers.BindVolumeSliders(first, second);
    // Set after the binding, and the slider shows it: the bound source reads the state at each
    // call instead of keeping a value.
    fake.state.FirstVolume = 0.25f;
    EXPECT_EQ(first.ValueSource(), 0.25f);
    EXPECT_EQ(second.ValueSource(), 1.0f);
    // The sliders sit side by side on the same state, so a change of one must leave the other's
    // volume at 0.25.
    second.SetValue(0.5f);
    EXPECT_EQ(fake.state.SecondVolume, 0.5f);
    EXPECT_EQ(fake.state.FirstVolume, 0.25f);
}

TEST_F(MediaPlaybackHandlersTest, EachRangeSliderReplacesItsOwnPartWithTheTruncatedValue) {
    struct Case {
        const char* name;
        int slider; // 0 minimum, 1 maximum, 2 step
        float value;
        MediaFilterRange range;
    };
    // Far beyond the int32 range of about 2.1e9. Converting such a float, or NaN, straight to
    // int32 is undefined in C++, so the handlers are expected to clamp to the nearest limit and to
    // turn NaN into 0.
    const float big = 1e20f;
    const std::vector<Case> cases = {
        {"minimum", 0, 3.9f, {3, 10, 2}},
        {"a negative minimum truncates toward zero", 0, -2.7f, {-2, 10, 2}},
        {"maximum", 1, 7.5f, {1, 7, 2}},
        {"step", 2, 4.99f, {1, 10, 4}},
        {"NaN gives 0", 2, std::nanf(""), {1, 10, 0}},
        {"beyond int32", 1, big, {1, std::numeric_limits<int32_t>::max(), 2}},
        {"below int32", 0, -big, {std::numeric_limits<int32_t>::min(), 10, 2}},
    };
    for (const Case& c : cases) {
        // Reset for each case, so that the two parts a slider does not own can be compared with
        // known values.
        fake.state.FilterRange = {1, 10, 2};
        if (c.slider == 0) handlers.RangeMinimumChanged(c.value);
        if (c.slider == 1) handlers.RangeMaximumChanged(c.value);
        if (c.slider == 2) handlers.RangeStepChanged(c.value);
        EXPECT_EQ(fake.state.FilterRange, c.range) << c.name;
    }

    SliderControl minimum, maximum, step;
    minimum.Maximum = maximum.Maximum = step.Maximum = 100.0f;
    handlers.BindRangeSliders(minimum, maximum, step);
    fake.state.FilterRange = {1, 10, 2};
    EXPECT_EQ(minimum.ValueSource(), 1.0f);
    EXPECT_EQ(maximum.ValueSource(), 10.0f);
    EXPECT_EQ(step.ValueSource(), 2.0f);
    // 42.8 is stored as 42, and the slider's source then returns 42: what it shows is the stored
    // whole number, not the position it was dragged to.
    maximum.SetValue(42.8f);
    EXPECT_EQ(fake.state.FilterRange, (MediaFilterRange{1, 42, 2}));
    EXPECT_EQ(maximum.ValueSource(), 42.0f);
}

TEST_F(MediaPlaybackHandlersTest, TheLengthTextIsTheTranslatedMessageOfTheSeconds) {
    const Veltor::Testing::MemoryFileSystem files{{"media.ftl", "media-length = Length: { $length } s\n"}};
    const std::vector<std::string> manifest = {"media.ftl"};
    // Localization is shared by the whole process, so this test loads its own message before it
    // asks for the text. 3250 ms is passed on as 3.25 seconds, and no sound as 0.
    Localization::Shared().Initialize("en", manifest, files);
    struct Case {
        std::optional<std::string> sound;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"rain", "Length: 3.25 s"}, // 3250 ms
        {std::nullopt, "Length: 0 s"},
    };
    for (const Case& c : cases) {
        fake.state.CurrentSound = c.sound;
        EXPECT_EQ(handlers.LengthText(), c.text);
    }
}

} // namespace MediaPlaybackHandlersTests
} // namespace Veltor::Common
