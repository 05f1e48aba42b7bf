/*
 * Gives map scripts sound, music, video and on-screen text. Music goes through the playlist
 * component that the constructor looks up on the world entity, sounds through the current
 * SoundPlayer, and messages through NotificationLog. Requests that lack their player, playlist or
 * map are dropped quietly, so scripts need not ask what is present. Functions to be called at the
 * end of a track or video pass through CompletionAction, which makes them run at most once.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptMediaGlobals.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Graphics/Sound/MusicTrack.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Settings/DebugSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/WorldSoundTables.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/Effects/FloatingTextEffect.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/MusicPlaylistControl.h"
#include "Veltor.Mods.Common/Scripting/Globals/GuardedScriptCallback.h"
#include "Veltor.Mods.Common/Scripting/Globals/VideoPlayback.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor::Common {
namespace {

// Opaque white, the colour of lines and texts given none.
constexpr int32_t DefaultMediaColour = -1;

// A script's name as it may reach the log: control characters dropped and
// cut to the limit, never inside a UTF-8 sequence.
std::string LoggedMediaName(std::string_view name) {
    // Control characters go first and the limit applies to what is left, so they do not use up any
    // of the allowed length.
    std::string kept;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) continue;
        kept.push_back(c);
    }
    if (kept.size() <= ScriptMediaGlobals::MaxLoggedTrackName) return kept;
    // The text is longer than the limit here, so kept[cut] exists. Bytes of the form 10xxxxxx
    // continue a UTF-8 character; the loop steps back over them to the character's first byte,
    // which is then cut off too. If the limit falls on the third byte of a three-byte character,
    // cut moves back by two.
    std::size_t cut = ScriptMediaGlobals::MaxLoggedTrackName;
    while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xc0) == 0x80) --cut;
    kept.resize(cut);
    // The dots come on top of the limit, so the result can be three bytes longer than
    // MaxLoggedTrackName.
    return kept + "...";
}

// Script debug lines are shown while the developer log level is above 0.
bool DebugLinesShown() { return HasSettings() && CurrentSettings().Debug.LogLevel > 0; }

// Scripts pass colours as signed 32-bit numbers, and the cast keeps the bits: opaque red,
// 0xFFFF0000, arrives as -65536. The default -1 becomes 0xFFFFFFFF.
ArgbColor MediaColour(std::optional<int32_t> colour) {
    return ArgbColor(static_cast<uint32_t>(colour.value_or(DefaultMediaColour)));
}

} // namespace

// playlist_ stays at its default when there is no world entity, and the music methods test it
// before use. The component is not owned and has to outlive this table.
ScriptMediaGlobals::ScriptMediaGlobals(ScriptContext& context) : ScriptGlobalTable(context), world_(&context.World()) {
    if (SimEntity* entity = world_->WorldEntity(); entity != nullptr)
        playlist_ = entity->GetOrDefault<MusicPlaylistControl>();
}

std::unique_ptr<ScriptMediaGlobals> ScriptMediaGlobals::Make(ScriptContext& context) {
    return std::make_unique<ScriptMediaGlobals>(context);
}

// Common path of both notification categories. It returns false without a sound player or sound
// tables, before the participant is looked at.
bool ScriptMediaGlobals::PlayNotification(ParticipantObject* participant, std::string_view category,
                                          const std::string& name) {
    SoundPlayer* player = SoundPlayer::Current();
    if (player == nullptr) return false;
    const SoundSetTables* tables = WorldSoundTables(*world_);
    if (tables == nullptr) return false; // rules without sounds
    // Stays empty without a participant, which lets the player tell a missing faction from one
    // with an empty name.
    std::optional<std::string_view> faction;
    if (participant != nullptr) faction = participant->FactionName();
    return player->PlayNotification(tables, participant, category, name, faction);
}

bool ScriptMediaGlobals::PlayNotificationFirstCategory(ParticipantObject* participant, const std::string& name) {
    return PlayNotification(participant, FirstNotificationCategory, name);
}

bool ScriptMediaGlobals::PlayNotificationSecondCategory(ParticipantObject* participant, const std::string& name) {
    return PlayNotification(participant, SecondNotificationCategory, name);
}

void ScriptMediaGlobals::PlaySound(const std::string& name) {
    // The player's result is dropped on purpose, since the script method returns nothing.
    if (SoundPlayer* player = SoundPlayer::Current(); player != nullptr) (void)player->Play(false, name);
}

// Looks the name up in the music table of the map's rules. A missing map, missing rules, a missing
// table and an unknown name all end in the same log line and a null track, so callers have to
// expect null.
std::shared_ptr<const MusicTrack> ScriptMediaGlobals::TrackByName(std::string_view name) const {
    const GridMap* map = world_->Map();
    const MapRules::MusicTable* music = map != nullptr && map->Rules() != nullptr ? map->Rules()->Music() : nullptr;
    const std::shared_ptr<const MusicTrack>* found = music != nullptr ? music->Find(std::string(name)) : nullptr;
    if (found != nullptr) return *found;
    WriteLogLine(ScriptContext::LogChannel, fmt::format("No music track is named '{}'.", LoggedMediaName(name)));
    return nullptr;
}

// An empty name takes the playlist's next track, a given name is looked up. When no music is
// installed the method returns before the callback is copied, so the script's function is not
// called in that case. A script must not make its progress depend on it.
void ScriptMediaGlobals::PlayMusic(const std::string& name, const ScriptValue& callback) {
    if (playlist_ == nullptr || !playlist_->MusicInstalled()) return;
    std::shared_ptr<const MusicTrack> track = name.empty() ? playlist_->NextTrack(false) : TrackByName(name);
    playlist_->Play(std::move(track), CompletionAction(callback));
}

void ScriptMediaGlobals::SetBackgroundMusic(const std::string& name) {
    if (playlist_ == nullptr || !playlist_->MusicInstalled()) return;
    // An unknown name also arrives here as null, so besides the log line it has the same effect as
    // an empty name: the previous fallback is replaced by none.
    playlist_->SetFallback(name.empty() ? nullptr : TrackByName(name));
}

void ScriptMediaGlobals::StopMusic() {
    // Works without asking MusicInstalled, unlike the two methods that start or choose a track.
    if (playlist_ != nullptr) playlist_->Stop();
}

void ScriptMediaGlobals::PlayVideoFullScreen(const std::string& name, const ScriptValue& callback) {
    // The completion action is handed over even when the script gave no function; it then does
    // nothing, so the video code receives a callable action either way.
    PlayFullScreenVideo(*world_, name, CompletionAction(callback));
}

void ScriptMediaGlobals::PlayVideoInPanel(const std::string& name, const ScriptValue& callback) {
    PlayPanelVideo(name, CompletionAction(callback));
}

// Empty texts are ignored, while an empty prefix is passed on as it is.
void ScriptMediaGlobals::DisplayMessage(const std::string& text, const std::string& prefix,
                                        std::optional<int32_t> colour) {
    if (text.empty()) return;
    NotificationLog::AddSenderMessage(prefix, text, MediaColour(colour));
}

void ScriptMediaGlobals::DisplayMessageTo(ParticipantObject* participant, const std::string& text,
                                          const std::string& prefix, std::optional<int32_t> colour) {
    // Null is tested first because the local participant may be null too; the comparison alone
    // would then match and show a message meant for nobody. On machines where another participant
    // is local, the call does nothing.
    if (participant == nullptr || participant != world_->LocalParticipant()) return;
    DisplayMessage(text, prefix, colour);
}

void ScriptMediaGlobals::SystemMessage(const std::string& text, const std::string& prefix) {
    if (text.empty()) return;
    // An empty prefix is replaced by the standard system sender. The view refers to the caller's
    // string, which lives until the call returns.
    NotificationLog::AddLineFrom(prefix.empty() ? NotificationLog::SystemSender : std::string_view(prefix), text);
}

// The text goes to the log's debug channel, and just while the debug settings allow it.
void ScriptMediaGlobals::DebugMessage(const std::string& text) {
    if (text.empty() || !HasSettings() || !DebugLinesShown()) return;
    WriteLogLine(DebugChannel, text);
}

// Does nothing for an empty text, a world without a map or a position whose cell lies outside the
// map.
void ScriptMediaGlobals::FloatingText(const std::string& text, Int3Position position, int32_t duration,
                                      std::optional<int32_t> colour) {
    if (text.empty()) return;
    const GridMap* map = world_->Map();
    if (map == nullptr || !map->Contains(map->CellOfPosition(position))) return;
    const ArgbColor shown = MediaColour(colour);
    // The effect is added by a frame-end task rather than at once. The lambda copies its values,
    // the text included, because references to the arguments would dangle once this call has
    // returned.
    world_->AddFrameEndTask([text, position, duration, shown](SimulationWorld& world) {
        world.AddEffect(std::make_unique<FloatingTextEffect>(position, shown, text, duration));
    });
}

// Wraps a script function as an action that is always callable. Without a function it returns the
// shared action that does nothing, so callers need no test for an empty std::function.
std::function<void()> ScriptMediaGlobals::CompletionAction(const ScriptValue& function) {
    static const std::function<void()> nothing = &ScriptMediaGlobals::NoCompletion;
    std::shared_ptr<const GuardedScriptCallback> callback = GuardedScriptCallback::CopyOrNull(Context(), function);
    if (callback == nullptr) return nothing;
    // Copies of the delegate share the one call.
    auto pending = std::make_shared<std::shared_ptr<const GuardedScriptCallback>>(std::move(callback));
    return [pending] {
        // Moving the callback out leaves the slot null before the call is made. A second
        // invocation, even one made from inside the script function, finds null and does nothing.
        // The local also drops this reference to the callback when the action ends.
        const std::shared_ptr<const GuardedScriptCallback> once = std::move(*pending);
        if (once != nullptr) once->Call();
    };
}

const TypeInfo& ScriptMediaGlobals::StaticType() {
    using T = ScriptMediaGlobals;
    // Built once, on the first call. The defaults given here apply to script calls: PlayMusic
    // without arguments gets an empty name and nil, and so plays the next track without a
    // callback. DisplayMessage has no default for its prefix, whereas SystemMessage does, as an
    // empty one selects the system sender there.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ScriptMediaGlobals")
            .Base<ScriptGlobalTable>()
            .Marker(
                FieldDocumentationText{"PlayNotificationFirstCategory",
                                       "Plays the named speech notification to the participant; whether it played."})
            .Marker(FieldDocumentationText{"PlayNotificationSecondCategory",
                                           "Plays the named sound notification to the participant; whether it played."})
            .Marker(FieldDocumentationText{"PlaySound", "Plays the named sound for everyone."})
            .Marker(FieldDocumentationText{
                "PlayMusic",
                "Plays the named music track (the next one for an empty name) and calls the function when it ends."})
            .Marker(FieldDocumentationText{
                "SetBackgroundMusic", "Sets the music track that plays in the background; an empty name clears it."})
            .Marker(FieldDocumentationText{"StopMusic", "Stops the music."})
            .Marker(FieldDocumentationText{
                "PlayVideoFullScreen",
                "Plays the named video over the whole screen and calls the function when it ends."})
            .Marker(FieldDocumentationText{
                "PlayVideoInPanel", "Plays the named video in the side panel and calls the function when it ends."})
            .Marker(FieldDocumentationText{
                "DisplayMessage",
                "Shows the text in the message list under the prefix, in the colour (white without one)."})
            .Marker(FieldDocumentationText{"DisplayMessageTo",
                                           "Shows the text in the message list of the participant only."})
            .Marker(FieldDocumentationText{
                "SystemMessage", "Shows the text in the message list as a message of the system, under the prefix."})
            .Marker(FieldDocumentationText{
                "DebugMessage", "Shows the text in the message list while developer messages are turned on."})
            .Marker(FieldDocumentationText{"FloatingText",
                                           "Shows the text floating at the position for the duration, in the colour."})
            .Marker(ScriptGlobalNameMarker{"Media"})
            .PublicConstructor(&T::Make)
            .Method("PlayNotificationFirstCategory", &T::PlayNotificationFirstCategory,
                    {Param("participant"), Param("notification")})
            .Method("PlayNotificationSecondCategory", &T::PlayNotificationSecondCategory,
                    {Param("participant"), Param("notification")})
            .Method("PlaySound", &T::PlaySound, {Param("file")})
            .Method("PlayMusic", &T::PlayMusic, {Param("track", std::string()), Param("callback", ScriptValue())})
            .Method("SetBackgroundMusic", &T::SetBackgroundMusic, {Param("track", std::string())})
            .Method("StopMusic", &T::StopMusic)
            .Method("PlayVideoFullScreen", &T::PlayVideoFullScreen, {Param("video"), Param("callback", ScriptValue())})
            .Method("PlayVideoInPanel", &T::PlayVideoInPanel, {Param("video"), Param("callback", ScriptValue())})
            .Method("DisplayMessage", &T::DisplayMessage,
                    {Param("text"), Param("prefix"), Param("colour", std::optional<int32_t>())})
            .Method("DisplayMessageTo", &T::DisplayMessageTo,
                    {Param("participant"), Param("text"), Param("prefix"), Param("colour", std::optional<int32_t>())})
            .Method("SystemMessage", &T::SystemMessage, {Param("text"), Param("prefix", std::string())})
            .Method("DebugMessage", &T::DebugMessage, {Param("text")})
            .Method("FloatingText", &T::FloatingText,
                    {Param("text"), Param("position"), Param("duration"), Param("colour", std::optional<int32_t>())});
    return info;
}

} // namespace Veltor::Common
