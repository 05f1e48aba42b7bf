#pragma once

// The handlers the colour choice panel installs on its controls: the
// colour field and the hue slider report the colour through the panel,
// moving the hue redraws the field for it while keeping its saturation and
// value, and presets, swatches, saved colours and the random pick move
// both controls or store the player's colour. The panel keeps the handlers
// as long as its controls.
//
// The random pick draws from the process's generator, never a world's: the
// colour is cosmetic until the player joins with it.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class ClickableControl;
class ColourChoiceView;

class ColourChoiceHandlers {
public:
    using ActionCallback = std::function<void()>;
    // Draws a colour from the number of picks it is given.
    using RandomColourSource = std::function<ArgbColor(int32_t picks)>;

    explicit ColourChoiceHandlers(ColourChoiceView& panel) : panel_(panel) {}

    // Adds FieldChanged to the field's Changed and HueChanged to the hue
    // slider's ValueChanged.
    void Bind();

    // Reports the field's colour.
    void FieldChanged();
    // Redraws the field for the hue, moves its colour to the hue keeping
    // saturation and value, then reports the field's colour.
    void HueChanged(float hue);
    bool Differs(int32_t argb) const;
    // The field takes the colour and the hue slider its hue (whose own
    // change reports it again). IndexOutOfRangeError for a preset the rules
    // lack.
    void PickPreset(int32_t index);
    void PickSwatch(ArgbColor colour);
    void PickFromSource(const std::function<ArgbColor()>& source);
    // Whether the player has a saved colour of that index.
    bool HasSavedColour(int32_t index) const;
    // Reports the saved colour of the index; empty for an index at or
    // beyond the saved colours' count. A colour removed since does nothing.
    ActionCallback SavedColourAction(int32_t index);
    // The nearest colour the rules allow that keeps apart from the
    // forbidden colours.
    ArgbColor Validate(ArgbColor colour) const;
    // A random allowed colour, apart from the field's current one, becomes
    // the player's colour and is saved; unless the keep-mode flag is set
    // the panel switches to mode 4.
    void PickRandom();
    // The source of the random colours, made on the first random pick
    // unless set before.
    RandomColourSource RandomSource;

    // Opens the panel's further panel for the caller.
    void OpenWithCallback(ClickableControl& caller, int32_t first, int32_t second, int32_t third,
                          std::function<void()> onExit);

    // The keep-mode switch every colour panel shares.
    static bool KeepMode() noexcept;
    static bool NotKeepMode() noexcept { return !KeepMode(); }
    static void SetKeepMode() noexcept;
    static void ClearKeepMode() noexcept;

    // Visibility checks of rows: another widget's visibility, a count
    // above 0.
    static bool VisibleLike(const WidgetNode& other);
    static bool CountAboveZero(const int32_t& count) noexcept { return count > 0; }

    // Queues the deferred action over the value for the next logic step,
    // then runs the callback.
    template <class T>
    static void DeferredOpen(T value, std::function<void(const T&)> deferred, const ActionCallback& then) {
        QueueForNextTick([value = std::move(value), deferred = std::move(deferred)] { deferred(value); });
        if (then) then();
    }

    // Runs the click of the first button when useFirst holds, else of the
    // second; true (the key is taken).
    static bool RunShortcut(ClickableControl& first, ClickableControl& second, bool useFirst);

private:
    void MoveBoth(ArgbColor colour);

    ColourChoiceView& panel_;
};

// A callback that records that it ran.
class RecordedCallback {
public:
    explicit RecordedCallback(std::function<void()> wrapped) : wrapped_(std::move(wrapped)) {}
    void operator()() {
        if (wrapped_) wrapped_();
        ran_ = true;
    }
    bool Ran() const noexcept { return ran_; }
    bool NotRan() const noexcept { return !ran_; }
    void Reset() noexcept { ran_ = false; }

private:
    std::function<void()> wrapped_;
    bool ran_ = false;
};

} // namespace Veltor::Common
