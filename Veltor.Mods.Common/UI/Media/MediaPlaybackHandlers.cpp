/*
 * Turns clicks, slider moves and visibility questions of a media panel into reads and writes of
 * the panel's shared MediaPlaybackState. Video mode is usually decided first and goes to the movie
 * control; otherwise a current sound or, without one, the item index is used. The handlers keep no
 * playback state of their own, only a reference to the panel, so each answer reflects the panel at
 * the moment of the call. The row builders at the end connect list rows and choice menus to the
 * same panel through callbacks.
 */
#include "Veltor.Mods.Common/UI/Media/MediaPlaybackHandlers.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/VideoDecoder.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Media/MediaPlaybackView.h"
#include "Veltor.Mods.Common/UI/Media/MoviePlaybackControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Veltor::Common {

// Transport.

void MediaPlaybackHandlers::PlayClicked() {
    MediaPlaybackState& state = panel_.State();
    if (state.VideoMode) {
        panel_.Movie().Play();
    } else if (state.CurrentSound) {
        // A sound restarts instead of running twice: the earlier handle is stopped before the new
        // one replaces it in the state.
        if (state.SoundHandle) panel_.StopSound(*state.SoundHandle);
        state.SoundHandle = panel_.StartSound(*state.CurrentSound, panel_.SoundVolume());
    } else {
        // With neither video nor sound, this flag runs the item sequence. MediaPlaybackPanel's
        // ticker reads it to advance sprite frames, so it matters even when nothing is heard.
        state.SoundPlaying = true;
    }
}

// Exactly the opposite of PauseShown in every state, so one of the two buttons shows at a time.
// Change both conditions together. While a sound is current and video mode is off, Play stays
// shown.
bool MediaPlaybackHandlers::PlayShown() const {
    const MediaPlaybackState& state = panel_.State();
    if (state.VideoMode) return !panel_.Movie().ClockRunning();
    return state.SoundPlaying ? state.CurrentSound.has_value() : true;
}

void MediaPlaybackHandlers::PauseClicked() {
    MediaPlaybackState& state = panel_.State();
    if (state.VideoMode) panel_.Movie().Pause();
    state.SoundPlaying = false;
}

bool MediaPlaybackHandlers::PauseShown() const {
    const MediaPlaybackState& state = panel_.State();
    if (state.VideoMode) return panel_.Movie().ClockRunning();
    return state.SoundPlaying && !state.CurrentSound;
}

void MediaPlaybackHandlers::StopClicked(SliderControl& position) {
    MediaPlaybackState& state = panel_.State();
    if (state.VideoMode) {
        panel_.Movie().Stop();
    } else if (state.SoundHandle) {
        panel_.StopSound(*state.SoundHandle);
    } else {
        // Stopping an item sequence also rewinds it to the first item, whereas PauseClicked leaves
        // the index where it is.
        state.ItemIndex = 0;
        state.SoundPlaying = false;
    }
    position.SetValue(0.0f);
}

void MediaPlaybackHandlers::NextClicked() {
    MediaPlaybackState& state = panel_.State();
    // NextIndex gives the wrapped index. MediaPlaybackPanel's version has already stored it, so
    // this assignment then writes the same value again.
    if (state.SoundPlaying && state.Items) state.ItemIndex = panel_.NextIndex();
}

void MediaPlaybackHandlers::PreviousClicked() {
    MediaPlaybackState& state = panel_.State();
    if (!state.VideoMode) state.ItemIndex = panel_.PreviousIndex();
}

// Stop comes first so that the sound ends and the music volume is restored before the window goes.
// The panel is used once more after CloseWindow, so it has to exist until RunOnExit returns.
void MediaPlaybackHandlers::CloseClicked() {
    panel_.Stop();
    panel_.CloseWindow();
    panel_.RunOnExit();
}

// Position.

bool MediaPlaybackHandlers::PositionEnabled() const {
    const MediaPlaybackState& state = panel_.State();
    // A single item or a single video frame leaves the slider nowhere to go, hence the tests for
    // more than one.
    if (state.Items && state.Items->size() > 1) return true;
    if (state.VideoMode) {
        const std::shared_ptr<VideoDecoder>& video = panel_.Movie().Video();
        return video != nullptr && video->FrameCount() > 1;
    }
    return state.CurrentSound.has_value();
}

float MediaPlaybackHandlers::PositionValue() const {
    const MediaPlaybackState& state = panel_.State();
    if (state.VideoMode) {
        const std::shared_ptr<VideoDecoder>& video = panel_.Movie().Video();
        return video != nullptr ? static_cast<float>(video->CurrentFrameIndex()) : 0.0f;
    }
    // SoundPosition is a fraction of the whole, so the product is in milliseconds: 0.25 of a sound
    // of 8000 ms gives 2000. Without a current sound the length counts as 0.
    if (state.SoundHandle)
        return panel_.SoundPosition(*state.SoundHandle) *
               static_cast<float>(state.CurrentSound ? panel_.SoundLength(*state.CurrentSound) : 0);
    return static_cast<float>(state.ItemIndex);
}

void MediaPlaybackHandlers::PositionChanged(float value) {
    MediaPlaybackState& state = panel_.State();
    // In video mode the slider only displays: PositionValue reads the decoder's frame, and a moved
    // slider must not disturb the item index.
    if (state.VideoMode) return;
    // NaN has no whole number to round to and selects item 0. The index is not limited to the
    // items here; CurrentItem checks the range when it reads one.
    state.ItemIndex = std::isnan(value) ? 0 : RoundToInteger<int32_t>(value);
}

std::string MediaPlaybackHandlers::PositionText() const {
    const MediaPlaybackState& state = panel_.State();
    std::string text;
    if (state.VideoMode) {
        const std::shared_ptr<VideoDecoder>& video = panel_.Movie().Video();
        if (video != nullptr) text = fmt::format("{} / {}", video->CurrentFrameIndex(), video->FrameCount());
    } else if (state.SoundHandle && state.CurrentSound) {
        const int32_t length = panel_.SoundLength(*state.CurrentSound);
        const float at = panel_.SoundPosition(*state.SoundHandle) * static_cast<float>(length);
        // Milliseconds become seconds with one decimal: 2000 of 8000 gives "2.0 / 8.0".
        text = fmt::format("{:.1f} / {:.1f}", at / 1000.0f, static_cast<float>(length) / 1000.0f);
    }
    // Items are counted from 1 for display. Index 0 of 3 gives "1 / 3", set off by two spaces when
    // a video or sound position stands before it.
    if (state.Items && !state.Items->empty())
        text += fmt::format("{}{} / {}", text.empty() ? "" : "  ", state.ItemIndex + 1, state.Items->size());
    return text;
}

std::string MediaPlaybackHandlers::LengthText() const {
    const MediaPlaybackState& state = panel_.State();
    const int32_t length = state.CurrentSound ? panel_.SoundLength(*state.CurrentSound) : 0;
    // Milliseconds: exact to the three decimals shown.
    const double seconds = static_cast<double>(length) / 1000.0;
    return LocalizeText(LengthKey, {LengthArgument, seconds});
}

// Volumes and the filter range.

float MediaPlaybackHandlers::FirstVolumeValue() const { return panel_.State().FirstVolume; }
void MediaPlaybackHandlers::FirstVolumeChanged(float value) { panel_.State().FirstVolume = value; }
float MediaPlaybackHandlers::SecondVolumeValue() const { return panel_.State().SecondVolume; }
void MediaPlaybackHandlers::SecondVolumeChanged(float value) { panel_.State().SecondVolume = value; }

float MediaPlaybackHandlers::RangeMinimumValue() const {
    return static_cast<float>(panel_.State().FilterRange.Minimum);
}
void MediaPlaybackHandlers::RangeMinimumChanged(float value) {
    MediaFilterRange& range = panel_.State().FilterRange;
    // WithMinimum hands back a range instead of changing this one, so the result has to be
    // assigned to the state. The maximum and step handlers work the same way.
    range = range.WithMinimum(SaturatingCast<int32_t>(value));
}
float MediaPlaybackHandlers::RangeMaximumValue() const {
    return static_cast<float>(panel_.State().FilterRange.Maximum);
}
void MediaPlaybackHandlers::RangeMaximumChanged(float value) {
    MediaFilterRange& range = panel_.State().FilterRange;
    range = range.WithMaximum(SaturatingCast<int32_t>(value));
}
float MediaPlaybackHandlers::RangeStepValue() const { return static_cast<float>(panel_.State().FilterRange.Step); }
void MediaPlaybackHandlers::RangeStepChanged(float value) {
    MediaFilterRange& range = panel_.State().FilterRange;
    range = range.WithStep(SaturatingCast<int32_t>(value));
}

// ValueSource is replaced but ValueChanged gains a handler, so binding the same slider twice would
// store each change twice. The callbacks capture this and must not run after the handlers are
// gone.
void MediaPlaybackHandlers::BindVolumeSliders(SliderControl& first, SliderControl& second) {
    first.ValueSource = [this] { return FirstVolumeValue(); };
    first.ValueChanged.Add([this](float value) { FirstVolumeChanged(value); });
    second.ValueSource = [this] { return SecondVolumeValue(); };
    second.ValueChanged.Add([this](float value) { SecondVolumeChanged(value); });
}

void MediaPlaybackHandlers::BindRangeSliders(SliderControl& minimum, SliderControl& maximum, SliderControl& step) {
    minimum.ValueSource = [this] { return RangeMinimumValue(); };
    minimum.ValueChanged.Add([this](float value) { RangeMinimumChanged(value); });
    maximum.ValueSource = [this] { return RangeMaximumValue(); };
    maximum.ValueChanged.Add([this](float value) { RangeMaximumChanged(value); });
    step.ValueSource = [this] { return RangeStepValue(); };
    step.ValueChanged.Add([this](float value) { RangeStepChanged(value); });
}

// Answers.

std::optional<std::string> MediaPlaybackHandlers::CurrentItem() const {
    const MediaPlaybackState& state = panel_.State();
    if (!state.Items || state.Items->empty()) return std::nullopt;
    // Index 3 of 3 entries throws, as does a negative one. The sign is tested before the cast to
    // an unsigned size.
    if (state.ItemIndex < 0 || static_cast<std::size_t>(state.ItemIndex) >= state.Items->size())
        throw IndexOutOfRangeError(
            fmt::format("The media index {} is outside the {} entries.", state.ItemIndex, state.Items->size()));
    return (*state.Items)[static_cast<std::size_t>(state.ItemIndex)];
}

// ListShown and VideoShown are never both true, as they need opposite video modes; ListHidden
// turns off both.
bool MediaPlaybackHandlers::ListShown() const {
    const MediaPlaybackState& state = panel_.State();
    return !state.VideoMode && !state.ListHidden && state.Items.has_value();
}

bool MediaPlaybackHandlers::VideoShown() const {
    const MediaPlaybackState& state = panel_.State();
    return state.VideoMode && !state.ListHidden;
}

bool MediaPlaybackHandlers::SecondEntryShown() const {
    const MediaPlaybackState& state = panel_.State();
    return !state.VideoMode && !state.ListHidden && state.SecondaryEntry.has_value();
}

bool MediaPlaybackHandlers::ItemsExist() const { return panel_.State().Items.has_value(); }

bool MediaPlaybackHandlers::SecondEntryExists() const { return panel_.State().SecondaryEntry.has_value(); }

bool MediaPlaybackHandlers::ItemsOrSecondEntryExist() const { return ItemsExist() || SecondEntryExists(); }

// The exact opposite of NoSoundLabelsShown: the controls are enabled just when the labels that
// stand in for them are hidden.
bool MediaPlaybackHandlers::SoundControlsEnabled() const {
    const MediaPlaybackState& state = panel_.State();
    return state.VideoMode || state.CurrentSound.has_value();
}

bool MediaPlaybackHandlers::NoSoundLabelsShown() const {
    const MediaPlaybackState& state = panel_.State();
    return !state.VideoMode && !state.CurrentSound;
}

// Lists.

void MediaPlaybackHandlers::Refresh() { panel_.RefreshList(); }

std::string MediaPlaybackHandlers::SortKey(std::string_view name) { return ToLowerInvariant(name); }

// Names that differ only in case have equal keys and stay in their given order: "b", "A", "a"
// becomes "A", "a", "b".
void MediaPlaybackHandlers::SortEntries(std::vector<std::string>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const std::string& a, const std::string& b) { return SortKey(a) < SortKey(b); });
}

bool MediaPlaybackHandlers::FilterKeeps(const std::string& entry) const {
    // Reads the filter text stored in the state, not the input control. An empty text is found in
    // every name and keeps everything.
    return ToLowerInvariant(entry).find(ToLowerInvariant(panel_.State().FilterText)) != std::string::npos;
}

bool MediaPlaybackHandlers::AcceptsEntry(const std::string& entry) const {
    const int32_t mask = panel_.State().CategoryMask;
    bool inCategory = false;
    // Walks the flags 1, 2, 4, 8 and 16 and stops at the first category that has the entry. Mask 5
    // looks in categories 1 and 4 only.
    for (int32_t bit = 1; bit <= 16 && !inCategory; bit <<= 1) {
        if ((mask & bit) == 0) continue;
        const std::span<const std::string> members = panel_.CategoryMembers(bit);
        inCategory = std::find(members.begin(), members.end(), entry) != members.end();
    }
    return inCategory && panel_.MatchesFilter(entry) && panel_.InEntryTable(entry);
}

std::shared_ptr<ListRowControl> MediaPlaybackHandlers::MakeRow(const std::string& entry) {
    std::shared_ptr<ListRowControl> row = panel_.BuildRow(entry);
    if (row == nullptr) throw NullReferenceError(fmt::format("The media panel made no row for '{}'.", entry));
    panel_.BindRowAction(*row, entry);
    // Capturing this local by reference refers to the panel itself, so the callbacks outlast this
    // call and do not need the handlers object. They do need the panel to be alive.
    MediaPlaybackView& panel = panel_;
    row->SelectedCheck = [&panel, entry] { return panel.State().CurrentTitle == entry; };
    row->Activated = [&panel, entry] { panel.Play(entry); };
    return row;
}

std::shared_ptr<ListRowControl> MediaPlaybackHandlers::ChoiceRow(const WidgetNode& rowTemplate, std::string id,
                                                                 CurrentChoice current, ApplyChoice apply) {
    // Each callback keeps its own copy of the id. An empty current function leaves the row
    // unselected, and an empty apply function makes its click do nothing.
    auto row = ListRowControl::FromTemplate(
        &rowTemplate, [current, id] { return current && current() == id; },
        [apply = std::move(apply), id] {
            if (apply) apply(id);
        });
    auto text = [id]() -> std::optional<std::string> { return id; };
    row->LabelTextSource = text;
    if (auto* label = row->GetById<TextLabelControl>(RowLabelId)) label->TextSource = text;
    return row;
}

std::shared_ptr<ScrollAreaControl>
MediaPlaybackHandlers::ShowChoices(ChoiceButtonControl& button, std::string_view templateId, int32_t maximumHeight,
                                   const std::vector<std::string>& ids, CurrentChoice current, ApplyChoice apply) {
    // The row maker runs for each id, so it hands ChoiceRow copies of both functions and keeps its
    // own for the next row.
    return button.ShowOptions<std::string>(
        templateId, maximumHeight, ids,
        [current = std::move(current), apply = std::move(apply)](const std::string& id, const WidgetNode& rowTemplate) {
            return ChoiceRow(rowTemplate, id, current, apply);
        });
}

} // namespace Veltor::Common
