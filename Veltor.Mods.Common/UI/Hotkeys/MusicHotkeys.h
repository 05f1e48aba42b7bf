#pragma once

// Four keys over the running world's music playlist: the next track, the
// previous track, stop (or, while the background track plays, the next
// track) and pause or resume. The keys are the bindings the logic settings
// name under the four argument names; a key not named keeps a default
// binding, which nothing activates. On a key press the first key that
// matches, in that order, acts alone. The handler never consumes the key,
// so that the other handlers still see it.

#include "Veltor.Game/Input/KeyChordRef.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <array>
#include <memory>
#include <string_view>

namespace Veltor {
class KeyBindingLookup;
class SimulationWorld;
class WidgetNode;
class WorldRenderer;
struct KeyboardInput;
} // namespace Veltor

namespace Veltor::Common {

class MusicPlaylist;

class MusicHotkeys final : public WidgetLogic {
public:
    static constexpr std::string_view NextArgument = "NextMusicKey";
    static constexpr std::string_view PreviousArgument = "PrevMusicKey";
    static constexpr std::string_view StopArgument = "StopMusicKey";
    static constexpr std::string_view PauseArgument = "PauseMusicKey";

    // The world entity's playlist is required (the component lookup's
    // error); so is the key listener below the widget (NullReferenceError),
    // and the bindings when an argument names a key.
    MusicHotkeys(WidgetNode& widget, const KeyBindingLookup* bindings, SimulationWorld& world,
                 const WidgetLogicSettings* arguments);
    ~MusicHotkeys() override;
    MusicHotkeys(const MusicHotkeys&) = delete;
    MusicHotkeys& operator=(const MusicHotkeys&) = delete;

    static std::unique_ptr<MusicHotkeys> Create(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                                                const std::shared_ptr<const WidgetLogicSettings>& arguments);

    // Pauses the playing music, resumes paused music, or starts the next
    // track when there is none.
    void PauseOrResume();
    // Stops the music, or leaves the background track for the next one.
    void StopOrResume();
    // Always false.
    bool HandleKey(const KeyboardInput& input);

    // Next, previous, stop, pause.
    const std::array<KeyChordRef, 4>& Keys() const noexcept { return keys_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    struct Anchor;

private:
    void Advance(bool backwards);

    MusicPlaylist* playlist_;
    std::array<KeyChordRef, 4> keys_;
    std::shared_ptr<Anchor> anchor_;
};

} // namespace Veltor::Common
