#pragma once

// The handlers the media playback panel binds to its transport buttons,
// its position slider and texts, its visibility checks, its filters and
// its list rows. Sounds and videos: in video mode the buttons drive the
// panel's movie control, otherwise the selected sound. The panel keeps
// the handlers as long as its controls.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class ListRowControl;
class MediaPlaybackPanel;
class SliderControl;

class MediaPlaybackHandlers {
public:
    // The length text's message and its argument (seconds, 3 decimals).
    static constexpr std::string_view LengthKey = "media-length";
    static constexpr std::string_view LengthArgument = "length";

    explicit MediaPlaybackHandlers(MediaPlaybackPanel& panel) : panel_(panel) {}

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

    // The entry at the index; none without entries. IndexOutOfRangeError
    // for an index outside them.
    std::optional<std::string> CurrentItem() const;
    bool ListShown() const;
    bool VideoShown() const;
    bool SecondEntryShown() const;
    bool SoundControlsEnabled() const;
    bool NoSoundLabelsShown() const;

    // Lists and rows.
    void Refresh();
    // The entries ordered by their lower-cased names.
    static void SortEntries(std::vector<std::string>& entries);
    // The lower-cased name holds the lower-cased filter text.
    bool FilterKeeps(const std::string& entry) const;
    // A category of the mask has the entry, the panel's filter keeps it and
    // the entry table has it.
    bool AcceptsEntry(const std::string& entry) const;
    // The panel's row for the entry, highlighted while it is the current
    // title; its click plays it.
    std::shared_ptr<ListRowControl> MakeRow(const std::string& entry);

private:
    MediaPlaybackPanel& panel_;
};

} // namespace Veltor::Common
