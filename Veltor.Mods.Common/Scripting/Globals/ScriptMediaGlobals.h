#pragma once

// The global table through which map scripts play notifications, sounds,
// music and videos and show text: lines in the match's message display,
// developer lines and floating texts in the world. Every name is a content
// name that the rule set or the content's files resolve; none is a path.
// Completions of music and videos call the script through the guarded
// call: an error ends the scripts instead of unwinding the player. Without
// a sound player (a server, a tool) nothing sounds. Game thread only.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Scripting/ScriptValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class MusicTrack;
class ParticipantObject;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class MusicPlaylistControl;

class ScriptMediaGlobals final : public ScriptGlobalTable {
public:
    // The sound front-end's two notification categories: sounds and speech.
    static constexpr std::string_view FirstNotificationCategory = "Sounds";
    static constexpr std::string_view SecondNotificationCategory = "Speech";
    // Where DebugMessage writes while the developer setting allows it.
    static constexpr std::string_view DebugChannel = "debug";
    // An unknown track's name reaches the log cut to this many bytes.
    static constexpr std::size_t MaxLoggedTrackName = 64;

    explicit ScriptMediaGlobals(ScriptContext& context);
    static std::unique_ptr<ScriptMediaGlobals> Make(ScriptContext& context);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // True when it played or needed no playing; false without a sound
    // player or sound tables, or when it did not play. The sound player's
    // ContentError for a notification the rules do not define.
    bool PlayNotificationFirstCategory(ParticipantObject* participant, const std::string& name);
    bool PlayNotificationSecondCategory(ParticipantObject* participant, const std::string& name);
    void PlaySound(const std::string& name);

    // Nothing while no music is installed. An empty name plays the next
    // listed track; an unknown one is logged and plays nothing.
    void PlayMusic(const std::string& name, const ScriptValue& callback);
    // An empty name clears the background track.
    void SetBackgroundMusic(const std::string& name);
    void StopMusic();
    // The rule set's track of the name, or null (logged).
    std::shared_ptr<const MusicTrack> TrackByName(std::string_view name) const;

    void PlayVideoFullScreen(const std::string& name, const ScriptValue& callback);
    void PlayVideoInPanel(const std::string& name, const ScriptValue& callback);

    // Nothing for an empty text; no colour is opaque white.
    void DisplayMessage(const std::string& text, const std::string& prefix, std::optional<int32_t> colour);
    // Only for the world's local participant.
    void DisplayMessageTo(ParticipantObject* participant, const std::string& text, const std::string& prefix,
                          std::optional<int32_t> colour);
    void SystemMessage(const std::string& text, const std::string& prefix);
    // Only while the developer log level (DebugSettings::LogLevel) is above 0.
    void DebugMessage(const std::string& text);
    // Nothing for an empty text or a position off the map; the text appears
    // at the end of the frame.
    void FloatingText(const std::string& text, Int3Position position, int32_t duration, std::optional<int32_t> colour);

    // The completion the music and video operations run: a delegate that
    // calls a copy of the function once, with no arguments, through the
    // guarded call, and lets go of the copy after that call (also when it
    // fails). Nil gives the one shared delegate over NoCompletion.
    // InvalidCastError for a value that is no function.
    std::function<void()> CompletionAction(const ScriptValue& function);
    static void NoCompletion() noexcept {}

private:
    bool PlayNotification(ParticipantObject* participant, std::string_view category, const std::string& name);

    SimulationWorld* world_;
    MusicPlaylistControl* playlist_ = nullptr;
};

} // namespace Veltor::Common
