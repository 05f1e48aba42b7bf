#pragma once

// What the media playback handlers read and call of the media panel that
// installs them: its playback state, its movie control, the sounds it
// starts, and its list operations. Entries are named by their text; sounds
// by name and handle.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Veltor::Common {

class ListRowControl;
class MoviePlaybackControl;

// The range of the list filter: three whole numbers, each edited by a
// slider. Each With operation makes the range with one part replaced.
struct MediaFilterRange {
    int32_t Minimum = 0;
    int32_t Maximum = 0;
    int32_t Step = 1;

    constexpr MediaFilterRange WithMinimum(int32_t value) const noexcept { return {value, Maximum, Step}; }
    constexpr MediaFilterRange WithMaximum(int32_t value) const noexcept { return {Minimum, value, Step}; }
    constexpr MediaFilterRange WithStep(int32_t value) const noexcept { return {Minimum, Maximum, value}; }
    friend constexpr bool operator==(const MediaFilterRange&, const MediaFilterRange&) = default;
};

struct MediaPlaybackState {
    // The entries the panel steps through (none: no list); ItemIndex is
    // the position in it.
    std::optional<std::vector<std::string>> Items;
    int32_t ItemIndex = 0;
    std::string CurrentTitle;
    std::optional<std::string> SecondaryEntry;
    // The playing sound and the selected one.
    std::optional<int32_t> SoundHandle;
    std::optional<std::string> CurrentSound;
    bool SoundPlaying = false;
    // The current entry is a video.
    bool VideoMode = false;
    bool ListHidden = false;
    std::string FilterText;
    MediaFilterRange FilterRange;
    float FirstVolume = 1.0f;
    float SecondVolume = 1.0f;
    // Bits 1, 2, 4, 8 and 16, each with its list of category members.
    int32_t CategoryMask = 0;
};

class MediaPlaybackView {
public:
    virtual ~MediaPlaybackView() = default;

    virtual MediaPlaybackState& State() = 0;
    virtual MoviePlaybackControl& Movie() = 0;

    // The index after or before the current one, wrapping around.
    virtual int32_t NextIndex() = 0;
    virtual int32_t PreviousIndex() = 0;
    virtual bool MatchesFilter(const std::string& entry) const = 0;
    virtual void RefreshList() = 0;
    virtual void Play(const std::string& entry) = 0;
    virtual void Stop() = 0;
    virtual std::shared_ptr<ListRowControl> BuildRow(const std::string& entry) = 0;
    virtual void BindRowAction(ListRowControl& row, const std::string& entry) = 0;
    // The members of one category bit, and whether the entry table has the
    // entry.
    virtual std::span<const std::string> CategoryMembers(int32_t bit) const = 0;
    virtual bool InEntryTable(const std::string& entry) const = 0;

    // Sounds: started at a volume, stopped, their position (0 to 1) and
    // their length.
    virtual int32_t StartSound(const std::string& sound, float volume) = 0;
    virtual void StopSound(int32_t handle) = 0;
    virtual float SoundPosition(int32_t handle) const = 0;
    virtual int32_t SoundLength(const std::string& sound) const = 0;
    // The sound volume setting.
    virtual float SoundVolume() const = 0;
    // Closes the panel's window; then the panel's on-exit action.
    virtual void CloseWindow() = 0;
    virtual void RunOnExit() = 0;
};

} // namespace Veltor::Common
