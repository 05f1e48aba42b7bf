#pragma once

// The world of the music tests over a recording sound output.

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Sound/MusicTrack.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"
#include "Veltor.Mods.Common/World/MusicPlaylist.h"
#include "Veltor.Mods.Common/World/MusicPlaylistConfig.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Graphics/RecordingSoundOutput.h"

#include "SelectionWorld.h"
#include "TinyWave.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::MusicTesting {

using ::Veltor::Testing::RecordingSoundOutput;

// A world whose rules list the tracks a, b, c, the hidden background track
// bg, the hidden end-of-match tracks won and lost, and gone (whose file is
// missing), with the playlist configured as the test says.
struct MusicWorld {
    // A replay has no local participant.
    explicit MusicWorld(MusicPlaylistConfig configured = {}, bool withTracks = true, bool replay = false)
        : config(std::move(configured)) {
        loaders.push_back(std::make_unique<WavSoundLoader>());
        if (withTracks) {
            for (const char* name : {"a", "b", "c", "bg", "won", "lost"})
                files.Set(std::string(name) + ".wav", Testing::TinyWave());
            for (const char* name : {"a", "b", "c", "bg", "won", "lost", "gone"}) {
                const bool hidden =
                    std::string(name) == "bg" || std::string(name) == "won" || std::string(name) == "lost";
                std::vector<TextEntry> keys;
                if (hidden) keys.emplace_back(SharedText("Hidden"), SharedText("true"), SharedText());
                auto track = std::make_shared<MusicTrack>(name, TextNode(SharedText("A tune"), std::move(keys)));
                track->Load(files, loaders);
                music.Add(name, track);
            }
        }
        SoundPlayer& player = SoundPlayer::Install(
            std::make_unique<SoundPlayer>(std::make_unique<RecordingSoundOutput>(output), settings));
        player.AttachContent(loaders, files);
        world.rules.music = &music;
        world.commands.replay = replay;
        world.rules.commands = &world.commands;
        world.rules.worldRuleConfigs = {std::make_shared<MusicPlaylistConfig>(config)};
        world.rules.Start();
        playlist = world.rules.World().WorldEntity()->GetOrDefault<MusicPlaylist>();
    }
    ~MusicWorld() { SoundPlayer::Uninstall(); }

    MusicPlaylist::Track Get(const char* name) const { return *music.Find(name); }
    // The name of the track the sound player plays, "" for none.
    std::string Playing() const {
        const auto& current = SoundPlayer::Current()->CurrentMusic();
        if (current == nullptr) return "";
        for (const auto& [name, track] : music)
            if (track == current) return name;
        return "?";
    }
    void FinishTrack() {
        output->Played.back()->Done = true;
        SoundPlayer::Current()->Tick();
    }
    SimulationWorld& World() { return world.rules.World(); }

    MusicPlaylistConfig config;
    SoundSettings settings;
    std::shared_ptr<RecordingSoundOutput::Shared> output = std::make_shared<RecordingSoundOutput::Shared>();
    std::vector<std::unique_ptr<Object>> loaders;
    ::Veltor::Testing::MemoryFileSystem files;
    MapRules::MusicTable music;
    struct Inner {
        Testing::TestCommands commands;
        Testing::RulesWorld rules;
    } world;
    MusicPlaylist* playlist = nullptr;
};

} // namespace Veltor::Common::MusicTesting
