// The music window over a world whose playlist lists three tracks: the
// list with lengths, the transport buttons and their disabled state, the
// clock, the toggles and the per-tick step.

#include "Veltor.Mods.Common/UI/Media/MusicPlayerPanel.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Sound/MusicTrack.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Mods.Common/UI/Controls/ActionHookControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"
#include "Veltor.Mods.Common/World/MusicPlaylist.h"
#include "Veltor.Mods.Common/World/MusicPlaylistConfig.h"

#include "Veltor.Mods.Common/World/SelectionWorld.h"
#include "Veltor.Mods.Common/World/TinyWave.h"
#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"
#include "Veltor.Mods.Common/UI/InGame/DisplayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MusicPlayerPanelTests {

using P = MusicPlayerPanel;

// The name is also the key in the music table and the end of the title, so a becomes Song a. The
// length is in seconds.
struct TrackSpec {
    const char* name;
    int32_t length;
    bool hidden;
};

// Tests call StartWorld first and then Open, since the panel is built on the running world.
// Settings that the window should show from the start are set in between.
class MusicPlayerPanelTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        // Labels then show their keys, which is why tests compare with texts such as
        // label-no-song-playing.
        DisplayTesting::UseKeysAsTexts();
        // StartWorld loads its tracks from these files, so its track names have to come from these
        // four.
        for (const char* name : {"a", "b", "c", "bg"}) soundFiles.Set(std::string(name) + ".wav", Testing::TinyWave());
    }
    void TearDown() override {
        // The panel logic holds a reference to the world, so it goes first.
        panelLogic.reset();
        world.reset();
        ButtonTest::TearDown();
    }

    // By default tracks a (61 s), b (125 s) and c (10 s), and the hidden
    // background track bg; the opening track plays first.
    void StartWorld(
        bool withFallback = false,
        std::vector<TrackSpec> tracks = {{"a", 61, false}, {"b", 125, false}, {"c", 10, false}, {"bg", 30, true}},
        const char* opening = "a") {
        for (const TrackSpec& t : tracks) {
            std::vector<TextEntry> keys;
            // Hidden is passed as a text entry, the way a track definition would carry it, and is
            // left out altogether for the other tracks.
            if (t.hidden) keys.emplace_back(SharedText("Hidden"), SharedText("true"), SharedText());
            auto track = std::make_shared<MusicTrack>(
                t.name, TextNode(SharedText(std::string("Song ") + t.name), std::move(keys)));
            track->Load(soundFiles, loaders);
            // Set after Load so that nothing Load does can replace the length in the spec; the
            // tiny wave is far shorter than 61 or 125 seconds.
            track->SetLength(t.length);
            music.Add(t.name, track);
        }
        config.OpeningTrack = opening;
        if (withFallback) config.FallbackTrack = "bg";
        world = std::make_unique<Inner>();
        // The rules keep pointers to the music table and the commands, and these must be in place
        // before Start, when the playlist is made from the config.
        world->rules.music = &music;
        world->rules.commands = &world->commands;
        // The config is copied here, so changing the member afterwards has no effect on this
        // world.
        world->rules.worldRuleConfigs = {std::make_shared<MusicPlaylistConfig>(config)};
        world->rules.Start();
        // Owned by the world entity, so the pointer is good until the world is reset.
        playlist = world->rules.World().WorldEntity()->GetOrDefault<MusicPlaylist>();
    }

    // The id is set before the child joins its parent. The parent shares ownership, so the result
    // can be ignored when a test has no use for it.
    template <class T>
    std::shared_ptr<T> Child(WidgetNode& parent, std::string_view id) {
        auto child = std::make_shared<T>();
        child->Id = std::string(id);
        parent.AddChild(child);
        return child;
    }

    // Builds by hand the widgets that the panel looks up by id. They all have to be in the window
    // before the panel logic is made.
    void Open(bool withTitle = true) {
        window = std::make_shared<ContainerWidget>();
        list = Child<ScrollAreaControl>(*window, P::MusicListId);
        list->Bounds = IntRect(0, 0, 200, 40);
        // The template sits inside the list, where the panel finds it and takes it out before
        // adding a row for each listed track.
        auto rowTemplate = Child<ListRowControl>(*list, P::TrackTemplateId);
        rowTemplate->Bounds = IntRect(0, 0, 200, 20);
        auto rowTitle = Child<HintLabelControl>(*rowTemplate, P::TrackTitleId);
        rowTitle->FontName = "Regular";
        rowTitle->Bounds = IntRect(0, 0, 150, 20);
        Child<TextLabelControl>(*rowTemplate, P::TrackLengthId);
        Child<ContainerWidget>(*window, P::NoMusicId);
        mute = Child<TextLabelControl>(*window, P::MuteLabelId);
        for (std::string_view id : {P::PlayButtonId, P::PauseButtonId, P::StopButtonId, P::NextButtonId,
                                    P::PreviousButtonId, P::BackButtonId})
            Child<ClickableControl>(*window, id);
        Child<ToggleBoxControl>(*window, P::ShuffleToggleId);
        Child<ToggleBoxControl>(*window, P::LoopToggleId);
        clockLabel = Child<TextLabelControl>(*window, P::ClockLabelId);
        if (withTitle) title = Child<TextLabelControl>(*window, P::TitleLabelId);
        slider = Child<SliderControl>(*window, P::VolumeSliderId);
        ticker = Child<ActionHookControl>(*window, P::TickerId);
        panel->AddChild(window);
        panelLogic = std::make_unique<P>(*window, world->rules.World(), [this] { ++exits; });
    }

    // The result of the lookup is used unchecked, so the id must belong to a button that Open has
    // made.
    ClickableControl& Button(std::string_view id) { return *window->GetById<ClickableControl>(id); }
    bool Disabled(std::string_view id) { return Button(id).IsDisabledNow(); }
    // Calls the action directly, so neither the pointer's position nor the button's place on the
    // screen matters.
    void Click(std::string_view id) { Button(id).Activated(); }
    // The marker tells a label without a text from one whose text is empty, which the clock test
    // relies on.
    std::string Text(TextLabelControl& label) { return label.TextSource().value_or("<none>"); }
    // Gives one string per row with title, length and a star for the selected one, as in "Song a
    // 1:01 *". Children that are not list rows are passed over.
    std::vector<std::string> RowTexts() {
        std::vector<std::string> texts;
        for (const auto& child : list->Children())
            if (auto* row = TypeCast<ListRowControl>(child.get()))
                texts.push_back(row->GetById<HintLabelControl>(P::TrackTitleId)->TextSource().value_or("") + " " +
                                row->GetById<TextLabelControl>(P::TrackLengthId)->TextSource().value_or("") +
                                (row->SelectedCheck() ? " *" : ""));
        return texts;
    }
    // A dash stands for no current track, so tests can compare strings without a null check.
    std::string Current() { return panelLogic->CurrentTrack() ? panelLogic->CurrentTrack()->Title() : "-"; }

    // The config and the music table are declared before the world, so they are destroyed after
    // it; the rules point into the table.
    MusicPlaylistConfig config;
    MapRules::MusicTable music;
    // The commands come first because the rules point to them and must be destroyed before them.
    struct Inner {
        Testing::TestCommands commands;
        Testing::RulesWorld rules;
    };
    std::unique_ptr<Inner> world;
    MusicPlaylist* playlist = nullptr;
    std::shared_ptr<ContainerWidget> window;
    std::shared_ptr<ScrollAreaControl> list;
    std::shared_ptr<TextLabelControl> mute, clockLabel, title;
    std::shared_ptr<SliderControl> slider;
    std::shared_ptr<ActionHookControl> ticker;
    std::unique_ptr<P> panelLogic;
    int exits = 0;
};

TEST_F(MusicPlayerPanelTest, ListsTheTracksWithTheirLengthsAndMarksTheCurrentOne) {
    StartWorld();
    Open();
    // 61 seconds are 1:01, 125 are 2:05 and 10 are 0:10 with the seconds padded to two digits. The
    // hidden track has no row.
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Song a 1:01 *", "Song b 2:05", "Song c 0:10"}));
    EXPECT_EQ(Current(), "Song a");
    EXPECT_EQ(Text(*title), "Song a");
    EXPECT_FALSE(window->GetById(P::NoMusicId)->IsVisible());
    // The template left the list; clicking a row plays its track.
    TypeCast<ListRowControl>(list->Children()[1].get())->Activated();
    EXPECT_EQ(Current(), "Song b");
    // The player and the playlist must hold the very same track, not just one with the same title.
    EXPECT_EQ(SoundPlayer::Current()->CurrentMusic(), playlist->CurrentTrack());
    EXPECT_EQ(playlist->CurrentTrack()->Title(), "Song b");
}

TEST_F(MusicPlayerPanelTest, PlayAndPauseTakeTurnsAndNextAndPreviousStepThroughTheOrder) {
    StartWorld();
    Open();
    // The opening track is chosen but not sounding yet, so the play button shows. Play and pause
    // are never visible together.
    EXPECT_FALSE(SoundPlayer::Current()->MusicPlaying());
    EXPECT_TRUE(Button(P::PlayButtonId).IsVisible());
    EXPECT_FALSE(Button(P::PauseButtonId).IsVisible());
    Click(P::PlayButtonId);
    EXPECT_TRUE(SoundPlayer::Current()->MusicPlaying());
    EXPECT_FALSE(Button(P::PlayButtonId).IsVisible());
    EXPECT_TRUE(Button(P::PauseButtonId).IsVisible());
    Click(P::NextButtonId);
    EXPECT_EQ(Current(), "Song b");
    // Two steps back from b pass a and wrap round to c. The hidden track would come last in the
    // table but is not in the order.
    Click(P::PreviousButtonId);
    Click(P::PreviousButtonId);
    EXPECT_EQ(Current(), "Song c");
    EXPECT_EQ(SoundPlayer::Current()->CurrentMusic()->Title(), "Song c");
    Click(P::PauseButtonId);
    EXPECT_FALSE(SoundPlayer::Current()->MusicPlaying());
}

TEST_F(MusicPlayerPanelTest, TheClockShowsThePositionAndTheLength) {
    StartWorld();
    Open();
    Click(P::NextButtonId);
    ASSERT_EQ(Current(), "Song b");
    // The sound last started belongs to Song b. Its 59.9 seconds are cut and not rounded, giving
    // 00:59. The clock pads the minutes to two digits, whereas the length in the list does not.
    static_cast<Veltor::Testing::RecordedSound*>(output->Played.back().get())->Seconds = 59.9f;
    EXPECT_EQ(Text(*clockLabel), "00:59 / 02:05");
    EXPECT_EQ(P::FormatTrackLength(*music.Find("a")->get()), "1:01");
}

TEST_F(MusicPlayerPanelTest, TheBackgroundTrackEmptiesTheClockAndDisablesEverything) {
    StartWorld(true);
    Open();
    // The opening track plays first; stopped, the background track takes
    // over and the window lets go of its track.
    Click(P::StopButtonId);
    ASSERT_TRUE(playlist->CurrentIsFallback());
    // The panel keeps its own current track and notices the change of music on a tick.
    ticker->Tick();
    EXPECT_EQ(Current(), "-");
    EXPECT_EQ(Text(*clockLabel), "");
    EXPECT_EQ(Text(*title), "label-no-song-playing");
    // Play and pause are both checked, although just one of them can be visible.
    for (std::string_view id : {P::PlayButtonId, P::PauseButtonId, P::StopButtonId, P::NextButtonId,
                                P::PreviousButtonId, P::ShuffleToggleId, P::LoopToggleId})
        EXPECT_TRUE(Disabled(id)) << id;
}

TEST_F(MusicPlayerPanelTest, NextWithoutAPlayableTrackClearsTheCurrentTrack) {
    // Only a hidden track, which plays first: there is no next one.
    StartWorld(false, {{"bg", 30, true}}, "bg");
    Open();
    EXPECT_EQ(Current(), "Song bg");
    // The hidden track is current, so the button starts enabled; the click finds no track to go
    // to, and losing the current one disables the buttons.
    EXPECT_FALSE(Disabled(P::NextButtonId));
    Click(P::NextButtonId);
    EXPECT_EQ(Current(), "-");
    for (std::string_view id : {P::PlayButtonId, P::StopButtonId, P::NextButtonId, P::PreviousButtonId})
        EXPECT_TRUE(Disabled(id)) << id;
}

TEST_F(MusicPlayerPanelTest, TogglesAndVolumeChangeTheSoundSettingsAndBackSavesAndLeaves) {
    StartWorld();
    // Set before Open so that the slider and the mute label start from these values.
    settings.MusicVolume = 0.25f;
    settings.Mute = true;
    Open();
    EXPECT_FLOAT_EQ(slider->Value, 0.25f);
    EXPECT_EQ(Text(*mute), "label-music-muted");
    Button(P::ShuffleToggleId).Activated();
    Button(P::LoopToggleId).Activated();
    EXPECT_TRUE(settings.ShuffleMusic);
    EXPECT_TRUE(settings.Repeat);
    // The box reads the setting back, so it shows the change without being updated by hand.
    EXPECT_TRUE(window->GetById<ToggleBoxControl>(P::LoopToggleId)->CheckedSource());
    slider->SetValue(0.75f);
    EXPECT_FLOAT_EQ(settings.MusicVolume, 0.75f);
    Click(P::BackButtonId);
    EXPECT_EQ(exits, 1);
}

TEST_F(MusicPlayerPanelTest, AWorldWithoutMusicShowsTheNotice) {
    // The opening track is still named a, but the table is empty, so the name leads to nothing and
    // the window has to cope with no track at all.
    StartWorld(false, {});
    Open();
    EXPECT_TRUE(window->GetById(P::NoMusicId)->IsVisible());
    EXPECT_TRUE(RowTexts().empty());
    EXPECT_TRUE(Disabled(P::PlayButtonId));
    EXPECT_EQ(Text(*mute), "");
}

TEST_F(MusicPlayerPanelTest, TheTickTakesTheTrackThePlayerPlays) {
    StartWorld();
    Open();
    // Goes past the panel straight to the playlist, as other game code could. The panel still
    // reports Song a until the tick compares the two.
    playlist->PlayTrack(*music.Find("c"));
    EXPECT_EQ(Current(), "Song a");
    ticker->Tick();
    EXPECT_EQ(Current(), "Song c");
}

} // namespace MusicPlayerPanelTests
} // namespace Veltor::Common
