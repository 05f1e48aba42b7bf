/*
 * Fills the loader list and the in-memory files first, then installs a player that uses both and
 * writes to a shared record, from which Count reads how many sounds were played.
 */
#pragma once

// A sound player that records what it plays, installed for the life of the
// object, with tiny wave files of the given names.

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Graphics/RecordingSoundOutput.h"

#include "../World/TinyWave.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

struct HeardSounds {
    explicit HeardSounds(std::initializer_list<const char*> names) {
        loaders.push_back(std::make_unique<WavSoundLoader>());
        for (const char* name : names) files.Set(name, TinyWave(name));
        SoundPlayer::Install(
            std::make_unique<SoundPlayer>(std::make_unique<::Veltor::Testing::RecordingSoundOutput>(output), settings))
            .AttachContent(loaders, files);
    }
    // The body runs before the members are destroyed, so the player is uninstalled while the
    // settings, loaders and files still exist.
    ~HeardSounds() { SoundPlayer::Uninstall(); }
    // A copy would uninstall the player a second time when destroyed.
    HeardSounds(const HeardSounds&) = delete;
    HeardSounds& operator=(const HeardSounds&) = delete;

    std::size_t Count() const { return output->Played.size(); }

    SoundSettings settings;
    std::shared_ptr<::Veltor::Testing::RecordingSoundOutput::Shared> output =
        std::make_shared<::Veltor::Testing::RecordingSoundOutput::Shared>();
    std::vector<std::unique_ptr<Object>> loaders;
    ::Veltor::Testing::MemoryFileSystem files;
};

} // namespace Veltor::Common::Testing
