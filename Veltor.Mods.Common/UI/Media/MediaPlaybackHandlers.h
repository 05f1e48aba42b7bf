#pragma once

// The handlers the media playback panel binds to its transport buttons,
// its position slider and texts, its visibility checks, its filters and
// its list rows. Sounds and videos: in video mode the buttons drive the
// panel's movie control, otherwise the selected sound. The panel keeps
// the handlers as long as its controls.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class ChoiceButtonControl;
class ListRowControl;
class MediaPlaybackView;
class ScrollAreaControl;
class SliderControl;

class MediaPlaybackHandlers {
public:
    using CurrentChoice = std::function<std::string()>;
    using ApplyChoice = std::function<void(const std::string& id)>;

    // The label of a choice row.
    static constexpr std::string_view RowLabelId = "LABEL";
    // The length text's message and its argument (seconds, 3 decimals).
    static constexpr std::string_view LengthKey = "media-length";
    static constexpr std::string_view LengthArgument = "length";

    explicit MediaPlaybackHandlers(MediaPlaybackView& panel) : panel_(panel) {}

    // Transport.
    void PlayClicked();
    bool PlayShown() const;
    void PauseClicked();
    bool PauseShown() const;
    // Then the position slider goes back to 0.
    void StopClicked(SliderControl& position);
    void NextClicked();
    void PreviousClicked();
    void CloseClicked();

    // The position slider and its texts. Sound lengths are milliseconds.
    bool PositionEnabled() const;
    float PositionValue() const;
    void PositionChanged(float value);
    std::string PositionText() const;
    std::string LengthText() const;

    // The two volume sliders show and set the panel's two volumes.
    float FirstVolumeValue() const;
    void FirstVolumeChanged(float value);
    float SecondVolumeValue() const;
    void SecondVolumeChanged(float value);
    // The three range sliders: the value truncated to a whole number (NaN
    // gives 0, values beyond int32 its limits) replaces one part of the
    // filter range; each shows its part.
    float RangeMinimumValue() const;
    void RangeMinimumChanged(float value);
    float RangeMaximumValue() const;
    void RangeMaximumChanged(float value);
    float RangeStepValue() const;
    void RangeStepChanged(float value);
    // The sliders' value sources and change handlers.
    void BindVolumeSliders(SliderControl& first, SliderControl& second);
    void BindRangeSliders(SliderControl& minimum, SliderControl& maximum, SliderControl& step);

    // The entry at the index; none without entries. IndexOutOfRangeError
    // for an index outside them.
    std::optional<std::string> CurrentItem() const;
    bool ListShown() const;
    bool VideoShown() const;
    bool SecondEntryShown() const;
    // Controls that need the entries, the second entry, or either.
    bool ItemsExist() const;
    bool SecondEntryExists() const;
    bool ItemsOrSecondEntryExist() const;
    bool SoundControlsEnabled() const;
    bool NoSoundLabelsShown() const;

    // Lists and rows.
    void Refresh();
    // What the panel's lists (entries, sources, palettes and kinds) are
    // ordered by: the lower-cased name.
    static std::string SortKey(std::string_view name);
    // The entries ordered by SortKey, equal keys kept in their order.
    static void SortEntries(std::vector<std::string>& entries);
    // Where two values meet under one key, the later one stays.
    template <class T>
    static const T& KeepLater(const T& /*earlier*/, const T& later) noexcept {
        return later;
    }
    // The filter of lists that show everything.
    template <class T>
    static bool AcceptAll(const T& /*value*/) noexcept {
        return true;
    }
    // The lower-cased name holds the lower-cased filter text.
    bool FilterKeeps(const std::string& entry) const;
    // A category of the mask has the entry, the panel's filter keeps it and
    // the entry table has it.
    bool AcceptsEntry(const std::string& entry) const;
    // The panel's row for the entry, highlighted while it is the current
    // title; its click plays it.
    std::shared_ptr<ListRowControl> MakeRow(const std::string& entry);

    // A choice row of a choice button's options, labelled with its id:
    // selected while the current id is its own; a click applies its id.
    // The template's NullReferenceError for a null one or no row.
    static std::shared_ptr<ListRowControl> ChoiceRow(const WidgetNode& rowTemplate, std::string id,
                                                     CurrentChoice current, ApplyChoice apply);
    // Opens the button's options, one choice row per id (ShowOptions'
    // errors); choosing one applies it and closes them.
    static std::shared_ptr<ScrollAreaControl> ShowChoices(ChoiceButtonControl& button, std::string_view templateId,
                                                          int32_t maximumHeight, const std::vector<std::string>& ids,
                                                          CurrentChoice current, ApplyChoice apply);

private:
    MediaPlaybackView& panel_;
};

} // namespace Veltor::Common
