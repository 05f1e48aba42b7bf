/*
 * Controls the music playlist with four keys: next, previous, stop and pause. The constructor
 * fills the key slots from the logic arguments and attaches one handler to the in-game listener;
 * HandleKey then maps a press to an action by slot. Stop and pause fall back on Advance when there
 * is nothing for them to stop, pause or resume. As the handler may outlive this object, it goes
 * through an anchor that the destructor clears.
 */
#include "Veltor.Mods.Common/UI/Hotkeys/MusicHotkeys.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/World/MusicPlaylist.h"

#include <fmt/format.h>

#include <string>

namespace Veltor::Common {

struct MusicHotkeys::Anchor {
    MusicHotkeys* Owner;
};

MusicHotkeys::MusicHotkeys(WidgetNode& widget, const KeyBindingLookup* bindings, SimulationWorld& world,
                           const WidgetLogicSettings* arguments)
    : playlist_(&world.WorldEntity()->Get<MusicPlaylist>()), anchor_(std::make_shared<Anchor>(Anchor{this})) {
    // Read in the order stop, pause, previous, next; each on its own.
    constexpr std::array<std::pair<std::size_t, std::string_view>, 4> named = {
        {{2, StopArgument}, {3, PauseArgument}, {1, PreviousArgument}, {0, NextArgument}}};
    // The slot numbers must match HandleKey: 0 next, 1 previous, 2 stop, 3 pause. An absent
    // argument leaves its slot unbound and the others unaffected; with no arguments at all, the
    // handler is still attached but answers no key.
    for (const auto& [slot, name] : named) {
        if (arguments == nullptr) break;
        const TextNode* node = arguments->Find(std::string(name));
        if (node == nullptr) continue;
        if (bindings == nullptr)
            throw NullReferenceError(
                fmt::format("The music key argument '{}' names a binding, and there are no key bindings.", name));
        keys_[slot] = bindings->Get(node->Value().View());
    }
    RequiredWidget<KeyHandlerListControl>(widget, HotkeyIds::Listener, "The music keys' widget")
        .AddHandler([anchor = anchor_](const KeyboardInput& input) {
            return anchor->Owner != nullptr && anchor->Owner->HandleKey(input);
        });
}

// Disarms the handler, which shares the anchor and may still be in the listener's list.
MusicHotkeys::~MusicHotkeys() { anchor_->Owner = nullptr; }

std::unique_ptr<MusicHotkeys> MusicHotkeys::Create(WidgetNode& widget, SimulationWorld& world, WorldRenderer&,
                                                   const std::shared_ptr<const WidgetLogicSettings>& arguments) {
    const std::shared_ptr<const KeyBindingLookup> bindings = KeyBindingLookup::Current();
    return std::make_unique<MusicHotkeys>(widget, bindings.get(), world, arguments.get());
}

bool MusicHotkeys::HandleKey(const KeyboardInput& input) {
    if (input.Kind != KeyInputKind::Down) return false;
    // An unbound key (the invalid chord) answers no key event.
    const auto pressed = [&input](const KeyChordRef& key) {
        return key.GetValue().IsValid() && key.IsActivatedBy(input);
    };
    // One press runs one action at most: if next and stop share a chord, only next acts.
    if (pressed(keys_[0]))
        Advance(false);
    else if (pressed(keys_[1]))
        Advance(true);
    else if (pressed(keys_[2]))
        StopOrResume();
    else if (pressed(keys_[3]))
        PauseOrResume();
    // False even after an action, so the listener is never told that a music key was handled.
    return false;
}

void MusicHotkeys::Advance(bool backwards) {
    MusicPlaylist::Track track = playlist_->NextTrack(backwards);
    // Without a next track, the current one and its fallback flag stay as they are.
    if (track == nullptr) return;
    playlist_->SetCurrentTrack(std::move(track));
    // StopOrResume reads this flag: left set, the stop key would advance again instead of stopping
    // the track chosen here.
    playlist_->SetCurrentIsFallback(false);
    playlist_->PlayCurrent();
}

void MusicHotkeys::PauseOrResume() {
    SoundPlayer* player = SoundPlayer::Current();
    // Playing music is paused, and music that is loaded but not playing is resumed. With no
    // current music, or no sound player, the key moves the playlist forward instead.
    if (player != nullptr && player->MusicPlaying())
        player->PauseMusic();
    else if (player != nullptr && player->CurrentMusic() != nullptr)
        player->ResumeMusic();
    else
        Advance(false);
}

void MusicHotkeys::StopOrResume() {
    // Decided by the fallback flag, not by whether music is playing: while a fallback track is
    // current, the stop key starts the next regular track.
    if (!playlist_->CurrentIsFallback())
        playlist_->Stop();
    else
        Advance(false);
}

const TypeInfo& MusicHotkeys::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MusicHotkeys>("MusicHotkeys")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, HotkeyIds::WorldArgument,
                                                    HotkeyIds::RendererArgument, WidgetArgKeys::LogicSettings},
                                                   &MusicHotkeys::Create);
    return info;
}

} // namespace Veltor::Common
