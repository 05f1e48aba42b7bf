/*
 * Plays phrases through a real SoundPlayer and wave loader into a recording output and checks
 * which file was chosen and how it was placed. SpeechWorld fills the speech table from a short
 * text, and Speaker builds a unit with the component. Played turns the recorded sounds back into
 * the tags stored in the wave files. The player is installed globally, so only one SpeechWorld may
 * exist at a time.
 */
#include "Veltor.Mods.Common/Notifiers/SpeechSetComponent.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Graphics/Sound/SoundSetTables.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"

#include "../Flags/FlagFixture.h"
#include "../Helpers/RulesWorld.h"
#include "../World/TinyWave.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Graphics/RecordingSoundOutput.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SpeechSetComponentTests {

using ::Veltor::Testing::RecordedSource;
using ::Veltor::Testing::RecordingSoundOutput;

// Select leads to the file name "yes". The variant east swaps the usual ending for .e1, so it
// plays yes.e1, while no variant plays yes.wav.
constexpr std::string_view Sets = "infantry:\n"
                                  "    Variants:\n"
                                  "        east: .e1\n"
                                  "    Voices:\n"
                                  "        Select: yes\n"
                                  "    Notifications:\n";

const Int3Position At(3072, 2048, 0);

struct SpeechWorld {
    // The files and the table are ready before the player and the world get them. The output's
    // shared state is held here as well, because the output itself moves into the player and could
    // not be read afterwards.
    SpeechWorld() {
        loaders.push_back(std::make_unique<WavSoundLoader>());
        files.Set("yes.wav", Testing::TinyWave("yesW"));
        files.Set("yes.e1", Testing::TinyWave("yesE"));
        const TextNode node(SharedText(), ParseTextString(Sets, SharedText("speech.yaml"), true));
        tables.Speech = std::make_shared<SoundSetTables::Table>(SoundSetTables::LoadTable(node));
        tables.Notifications = std::make_shared<SoundSetTables::Table>();
        SoundPlayer::Install(std::make_unique<SoundPlayer>(std::make_unique<RecordingSoundOutput>(output), settings))
            .AttachContent(loaders, files);
        w.sounds = &tables;
        w.Start();
    }
    // The body runs before the members are destroyed, so the player is uninstalled while the
    // settings, loaders and files it was given still exist.
    ~SpeechWorld() { SoundPlayer::Uninstall(); }
    // The component receives a bare pointer to its config, so configs keeps the owner; being
    // declared before w, it also outlives the world. To disable the component, it is made to
    // depend on the flag "talk", which is not granted here.
    SpeechSetComponent& Speaker(std::optional<std::string> set, bool disabled = false) {
        auto config = std::make_shared<SpeechSetComponentConfig>();
        config->SpeechSet = std::move(set);
        config->Volume = 0.5F;
        if (disabled) Testing::SetCondition(*config, "talk");
        configs.push_back(config);
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<SpeechSetComponent>(config.get()));
        unit = w.Unit(w.viewer, At, std::move(parts));
        return unit->Get<SpeechSetComponent>();
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> tags;
        for (const auto& sound : output->Played) {
            // The wave data is the tag itself, "yesW" or "yesE"; a source of another type shows as
            // "?" instead of breaking the test.
            auto* source = dynamic_cast<RecordedSource*>(sound->Source.get());
            tags.push_back(source == nullptr ? "?" : std::string(source->Data.begin(), source->Data.end()));
        }
        return tags;
    }

    SoundSettings settings;
    std::shared_ptr<RecordingSoundOutput::Shared> output = std::make_shared<RecordingSoundOutput::Shared>();
    std::vector<std::unique_ptr<Object>> loaders;
    ::Veltor::Testing::MemoryFileSystem files;
    SoundSetTables tables;
    std::vector<std::shared_ptr<SpeechSetComponentConfig>> configs;
    Testing::RulesWorld w;
    SimEntity* unit = nullptr;
};

// The disabled case names a set that exists and has the phrase, so the condition alone keeps it
// silent. The other three fail at finding the set.
TEST(SpeechSetComponentTests, WithoutASetOrWhileDisabledNothingIsSaidOrKnown) {
    struct Case {
        const char* name;
        std::optional<std::string> set;
        bool disabled;
    };
    for (const Case& c : {Case{"no set", std::nullopt, false}, Case{"an empty set name", "", false},
                          Case{"an unknown set", "navy", false}, Case{"disabled", "infantry", true}}) {
        SCOPED_TRACE(c.name);
        SpeechWorld s;
        SpeechSetComponent& speaker = s.Speaker(c.set, c.disabled);
        EXPECT_FALSE(speaker.HasPhrase(*s.unit, "Select"));
        EXPECT_FALSE(speaker.PlayPhrase(*s.unit, "Select", ""));
        EXPECT_FALSE(speaker.PlayPhraseAt(*s.unit, "Select", "", 1.0F));
        EXPECT_TRUE(s.Played().empty());
    }
}

// The set name is lower-cased for the lookup only: "InFantry" finds "infantry", while
// SpeechSetName still returns it as configured. Phrases get no such treatment.
TEST(SpeechSetComponentTests, PlaysPhrasesOfTheLowerCasedSetWithOrWithoutAPosition) {
    SpeechWorld s;
    SpeechSetComponent& speaker = s.Speaker("InFantry");
    EXPECT_EQ(speaker.SpeechSetName(), "InFantry");
    EXPECT_TRUE(speaker.HasPhrase(*s.unit, "Select"));
    EXPECT_FALSE(speaker.HasPhrase(*s.unit, "select")) << "phrases match exactly";
    EXPECT_FALSE(speaker.HasPhrase(*s.unit, "Move"));
    EXPECT_FALSE(speaker.PlayPhrase(*s.unit, "", "")) << "no phrase";

    ASSERT_TRUE(speaker.PlayPhrase(*s.unit, "Select", "east"));
    s.output->Played.back()->Done = true; // an entity does not talk over itself
    // An empty variant falls back to the plain file, hence "yesW" after the "yesE" of the call for
    // east.
    ASSERT_TRUE(speaker.PlayPhraseAt(*s.unit, "Select", "", 0.25F));
    EXPECT_EQ(s.Played(), (std::vector<std::string>{"yesE", "yesW"}));
    ASSERT_EQ(s.output->Played.size(), 2u);
    EXPECT_TRUE(s.output->Played[0]->IgnoreDistance) << "heard alike everywhere";
    EXPECT_FALSE(s.output->Played[1]->IgnoreDistance);
    EXPECT_EQ(s.output->Played[1]->Position, At);

    // The engine reaches it through the speaker interface.
    s.output->Played.back()->Done = true;
    PhraseSpeakerComponent& voice = s.unit->Get<PhraseSpeakerComponent>();
    EXPECT_EQ(voice.PhraseSetName(), "InFantry");
    // Can succeed only because the sound before it was marked done.
    EXPECT_TRUE(voice.Play(*s.unit, "Select", ""));
}

} // namespace SpeechSetComponentTests
} // namespace Veltor::Common
