/*
 * Drives the sound player against an output that records its calls, with a tiny sound format and
 * files held in memory. A named sound goes from the file system through the loader to a cached
 * source, and then to the output with its volume and flags. Speech and notifications first pick a
 * file from the rule tables, and an earlier sound that is still playing may block them. Tests end
 * a sound by setting Done on its record, and music notices that at the next Tick. Further tests
 * cover music, video sound, muting, device lists, the silent output and the global player slot.
 */
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"

#include "TestSupport/Graphics/RecordingSoundOutput.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Graphics/Sound/MusicTrack.h"
#include "Veltor.Game/Graphics/Sound/SilentSoundOutput.h"
#include "Veltor.Game/Graphics/Sound/SoundAudience.h"
#include "Veltor.Game/Graphics/Sound/SoundDistance.h"
#include "Veltor.Game/Graphics/Sound/SoundLoader.h"
#include "Veltor.Game/Graphics/Sound/SoundSet.h"
#include "Veltor.Game/Graphics/Sound/SoundSetTables.h"
#include "Veltor.Game/Graphics/Sound/SoundSpeaker.h"
#include "Veltor.Game/Platform/PlatformApi.h"
#include "Veltor.Game/Platform/SoundDeviceInfo.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Veltor {
namespace SoundPlayerTests {

using Testing::RecordedSound;
using Testing::RecordedSource;
using Testing::RecordingSoundOutput;

// "SND!", channels, bits, rate (uint32), then the samples; a file cut
// inside its header is broken data of the kind.
class TinyFormat final : public SoundFormat {
public:
    int32_t channels = 1, bits = 16, rate = 22050;
    std::vector<uint8_t> samples;
    int32_t Channels() const override { return channels; }
    int32_t SampleBits() const override { return bits; }
    int32_t SampleRate() const override { return rate; }
    // The fraction lets the music test see that a track's length is cut to whole seconds: 3.75
    // becomes 3.
    float LengthInSeconds() const override { return 3.75f; }
    std::unique_ptr<Stream> GetPcmInputStream() override { return std::make_unique<MemoryStream>(samples, false); }
};

class TinySoundLoader final : public Object, public SoundLoader {
public:
    // Null means that the data is of another kind, and an exception means that it is this kind but
    // damaged. With the tag present, 4 to 9 bytes throw and 10 or more give a format, even one
    // with no samples.
    std::unique_ptr<SoundFormat> TryParseSound(Stream& stream) override {
        std::vector<uint8_t> bytes = ReadAllBytesOf(stream);
        if (bytes.size() < 4 || std::string(bytes.begin(), bytes.begin() + 4) != "SND!") return nullptr;
        if (bytes.size() < 10) throw ContentError("The tiny sound header is cut short.");
        auto format = std::make_unique<TinyFormat>();
        format->channels = bytes[4];
        format->bits = bytes[5];
        // The rate is stored lowest byte first: 0x22 and 0x56 give 0x5622, which is 22050.
        format->rate = bytes[6] | (bytes[7] << 8) | (bytes[8] << 16) | (bytes[9] << 24);
        format->samples.assign(bytes.begin() + 10, bytes.end());
        return format;
    }
    static std::vector<uint8_t> ReadAllBytesOf(Stream& stream) {
        std::vector<uint8_t> bytes;
        // ReadByte returns a negative number at the end of the stream, so the value must stay an
        // int32_t until after the test. Byte 255 would otherwise be hard to tell from the end.
        for (int32_t b = stream.ReadByte(); b >= 0; b = stream.ReadByte()) bytes.push_back(static_cast<uint8_t>(b));
        return bytes;
    }
    static const TypeInfo& StaticType() {
        // Loaders are kept in lists of Object, and this description is what names SoundLoader as
        // an interface of the class. The static reference makes it run once.
        static const TypeInfo& info = TypeInfo::Describe<TinySoundLoader>("TinySoundLoader").Interface<SoundLoader>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

std::string Tiny(int channels = 1, int bits = 16, std::string samples = "abcd") {
    std::string file = "SND!";
    file += static_cast<char>(channels);
    file += static_cast<char>(bits);
    // The explicit length keeps the two zero bytes. Built from the literal alone, the string would
    // end after the second byte and the header would be too short.
    file += std::string("\x22\x56\x00\x00", 4); // 22050
    return file + samples;
}

class Listener final : public SoundAudience {
public:
    explicit Listener(bool local) : local_(local) {}
    bool IsLocalAudience() const override { return local_; }

private:
    bool local_;
};

// The id serves two purposes in these tests: it selects the variant suffix by remainder, and it is
// the key under which the speaker's last speech is remembered. Marked speakers share one key
// instead.
class Speaker final : public SoundSpeaker {
public:
    Speaker(uint32_t id, bool marked = false) : id_(id), marked_(marked) {}
    uint32_t SpeakerId() const override { return id_; }
    bool SharesMarkedSpeaker() const override { return marked_; }

private:
    uint32_t id_;
    bool marked_;
};

TextNode Node(std::string_view text) {
    return TextNode(SharedText(), ParseTextString(text, SharedText("sounds.yaml"), true));
}

// A file name is the voice's name plus a suffix, such as yes and .wav. Select and Die state no
// interrupt kind and so use kind 0. The empty list of silent and the exclusion of Die are edge
// cases that the variant test needs.
constexpr std::string_view SpeechRules = "tank:\n"
                                         "    DefaultVariant: .wav\n"
                                         "    Variants:\n"
                                         "        english: .e1, .e2, .e3\n"
                                         "        silent:\n"
                                         "    DisableVariants: Die\n"
                                         "    Voices:\n"
                                         "        Select: yes\n"
                                         "            Volume: 0.5\n"
                                         "        Move: move\n"
                                         "            InterruptKind: 1\n"
                                         "        Attack: attack\n"
                                         "            InterruptKind: 2\n"
                                         "        Die: die\n"
                                         "    Notifications:\n";

// No default suffix is given here, yet lost.wav is found, so .wav applies when the rules name
// none.
constexpr std::string_view NotificationRules = "speech:\n"
                                               "    Voices:\n"
                                               "    Notifications:\n"
                                               "        Lost: lost\n";

class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        loaders.push_back(std::make_unique<TinySoundLoader>());
        // Of the english files for Select, yes.e2 alone exists, so another choice would not play.
        // The file die.e1 exists so that a variant wrongly applied to Die would play and be seen
        // by its name.
        for (const char* name : {"yes.wav", "move.wav", "attack.wav", "die.wav", "yes.e2", "lost.wav", "plain.wav",
                                 "music.wav", "other.wav", "die.e1"})
            files.Set(name, Tiny(1, 16, name));
        // These three files fail at different stages. The first has the tag but only 5 of the 10
        // header bytes, the second has no tag, and the third parses well but has a channel count
        // that the player refuses.
        files.Set("broken.wav", "SND!\x01");
        files.Set("noise.wav", "just some bytes");
        files.Set("three.wav", Tiny(3));
        player = std::make_unique<SoundPlayer>(std::make_unique<RecordingSoundOutput>(output), settings);
        // Files are read when a sound is first played and not here, so a test may still add files
        // after this call.
        player->AttachContent(loaders, files);
        tables.Speech = std::make_shared<SoundSetTables::Table>(SoundSetTables::LoadTable(Node(SpeechRules)));
        tables.Notifications =
            std::make_shared<SoundSetTables::Table>(SoundSetTables::LoadTable(Node(NotificationRules)));
    }

    // Something must have been played before, since back() on an empty list is undefined. The
    // shared pointer keeps the record valid while further sounds are added.
    std::shared_ptr<RecordedSound> Last() const { return output->Played.back(); }
    // Every file's samples are its name.
    std::string LastFile() const {
        // A sound whose source is of another type, or that has none, gives an empty name instead
        // of a crash.
        auto* source = dynamic_cast<RecordedSource*>(Last()->Source.get());
        return source == nullptr ? "" : std::string(source->Data.begin(), source->Data.end());
    }

    bool Speak(const Speaker& who, std::optional<std::string_view> sound, const SoundAudience* audience = nullptr,
               std::optional<std::string_view> variant = std::nullopt) {
        // The flags place the sound in the world with distance attenuation on. The leading false
        // makes it subject to the switch for world sounds, and the volume of 1 leaves the level to
        // the rules and settings.
        return player->PlayFromSoundSet(false, &tables, audience, &who, "tank", sound, variant, 1.0f, false,
                                        {10, 20, 30}, true);
    }

    // The player owns the output object, so the records live in this shared part, which the test
    // can read directly.
    std::shared_ptr<RecordingSoundOutput::Shared> output = std::make_shared<RecordingSoundOutput::Shared>();
    SoundSettings settings;
    std::vector<std::unique_ptr<Object>> loaders;
    Testing::MemoryFileSystem files;
    SoundSetTables tables;
    // Declared last and therefore destroyed first, while the settings, loaders and files that it
    // was given still exist.
    std::unique_ptr<SoundPlayer> player;
};

TEST_F(SoundPlayerTest, NamedSoundsTakeTheSoundVolumeAndTheirOwnFlags) {
    // The player reads these settings through a reference, so a change made after its construction
    // takes effect at the next sound.
    settings.SoundVolume = 0.5f;
    player->SetVolumeFactor(0.5f);
    ASSERT_NE(player->Play(false, "plain.wav"), nullptr);
    // Setting times factor: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(Last()->Level, 0.25f);
    EXPECT_TRUE(Last()->IgnoreDistance);
    EXPECT_TRUE(Last()->Attenuate);
    EXPECT_FALSE(Last()->Loop);
    ASSERT_NE(player->PlayLoopedAt(false, "plain.wav", {1, 2, 3}), nullptr);
    EXPECT_TRUE(Last()->Loop);
    EXPECT_FALSE(Last()->IgnoreDistance);
    EXPECT_EQ(Last()->Position, (Int3Position{1, 2, 3}));
    ASSERT_NE(player->PlayAtWithVolume(false, "plain.wav", {}, 2.0f), nullptr);
    // The call's own volume is multiplied in without a cap at this stage: 2 * 0.5 * 0.5.
    EXPECT_FLOAT_EQ(Last()->Level, 0.5f);
    // One source per file, decoded once, with the format's shape.
    ASSERT_EQ(output->Sources.size(), 1u);
    EXPECT_EQ(LastFile(), "plain.wav");
    EXPECT_EQ(output->Sources[0]->SampleRate, 22050);

    OrderedMap<std::string, std::string> names;
    names.Add("ready", "plain.wav");
    EXPECT_NE(player->PlayFromTable(false, names, "ready", nullptr, 1.0f), nullptr);
    // A key that is not in the table gives null and no exception.
    EXPECT_EQ(player->PlayFromTable(false, names, "absent", nullptr, 1.0f), nullptr);
}

TEST_F(SoundPlayerTest, DisabledSoundsAndOtherParticipantsHearNothing) {
    const Listener local(true), remote(false);
    EXPECT_EQ(player->Play(false, ""), nullptr);
    EXPECT_NE(player->PlayToParticipant(false, &local, "plain.wav"), nullptr);
    // The count is kept because a true result from Speak does not tell whether anything was
    // played.
    const std::size_t played = output->Played.size();
    EXPECT_EQ(player->PlayToParticipant(false, &remote, "plain.wav"), nullptr);
    // Speech for another participant needs no playing: true, and nothing plays.
    EXPECT_TRUE(Speak(Speaker(4), "Select", &remote));
    EXPECT_EQ(output->Played.size(), played);

    player->SetWorldSoundsDisabled(true);
    EXPECT_EQ(player->Play(false, "plain.wav"), nullptr);
    // The leading true exempts a sound from the world switch, but not from the switch for all
    // sounds below.
    EXPECT_NE(player->Play(true, "plain.wav"), nullptr);
    EXPECT_FALSE(Speak(Speaker(4), "Select"));
    // The rules spell the key in lower case, so this also shows that case does not matter when the
    // definition is looked up.
    EXPECT_TRUE(player->PlayNotification(&tables, nullptr, "SPEECH", "Lost", std::nullopt)); // exempt
    player->SetWorldSoundsDisabled(false);

    player->SetAllSoundsDisabled(true);
    EXPECT_EQ(player->Play(true, "plain.wav"), nullptr);
    EXPECT_FALSE(player->PlayNotification(&tables, nullptr, "speech", "Lost", std::nullopt));
}

TEST_F(SoundPlayerTest, SoundSetVolumeMultipliesTheDefinitionVolume) {
    settings.SoundVolume = 0.5f;
    EXPECT_TRUE(Speak(Speaker(7), "Select"));
    // The call's 1.0, the definition's 0.5 and the setting's 0.5 multiply to 0.25.
    EXPECT_FLOAT_EQ(Last()->Level, 0.25f);
    EXPECT_EQ(Last()->Position, (Int3Position{10, 20, 30}));
    EXPECT_TRUE(Last()->Attenuate);
}

TEST_F(SoundPlayerTest, InterruptKindsBlockStopOrOverlap) {
    const Speaker a(3), b(5), markedA(8, true), markedB(9, true);
    // Kind 0: a still playing speech of the same speaker blocks.
    ASSERT_TRUE(Speak(a, "Select"));
    auto first = Last();
    EXPECT_FALSE(Speak(a, "Select"));
    EXPECT_EQ(output->Played.size(), 1u);
    EXPECT_TRUE(Speak(b, "Select")); // another speaker
    // Marks the recorded sound as ended, which frees the speaker's key for another speech of kind
    // 0.
    first->Done = true;
    EXPECT_TRUE(Speak(a, "Select")); // the earlier one has ended
    // Kind 1: the earlier one stops.
    auto blocking = Last();
    ASSERT_TRUE(Speak(a, "Move"));
    EXPECT_TRUE(blocking->Stopped);
    // Kind 2: overlaps and is not remembered, so kind 0 goes ahead after it.
    auto moving = Last();
    // The move speech is still the remembered one, because the attacks do not replace it. If it
    // were not ended here, it would block the Select below.
    moving->Done = true;
    ASSERT_TRUE(Speak(a, "Attack"));
    ASSERT_TRUE(Speak(a, "Attack"));
    EXPECT_FALSE(Last()->Stopped);
    EXPECT_TRUE(Speak(a, "Select"));
    // Marked speakers share key 0 and block each other.
    ASSERT_TRUE(Speak(markedA, "Select"));
    EXPECT_FALSE(Speak(markedB, "Select"));
}

TEST_F(SoundPlayerTest, VariantsFollowTheSpeakerAndAnEmptyListKeepsTheDefault) {
    // Each Select in this test uses a different speaker, since a repeated one would be blocked by
    // its own earlier speech.
    ASSERT_TRUE(Speak(Speaker(4), "Select", nullptr, "english")); // 4 mod 3 -> .e2
    EXPECT_EQ(LastFile(), "yes.e2");
    // 6 mod 3 is 0, which would pick die.e1. That file exists, so die.wav can be explained by
    // DisableVariants alone.
    ASSERT_TRUE(Speak(Speaker(6), "Die", nullptr, "english")); // keeps the default suffix
    EXPECT_EQ(LastFile(), "die.wav");
    // A variant whose list is empty counts as no list: the default stays
    // (a remainder by its length would divide by zero).
    ASSERT_TRUE(Speak(Speaker(7), "Select", nullptr, "silent"));
    EXPECT_EQ(LastFile(), "yes.wav");
    // A variant that the rules do not list falls back to the default suffix.
    ASSERT_TRUE(Speak(Speaker(8), "Select", nullptr, "french"));
    EXPECT_EQ(LastFile(), "yes.wav");
}

TEST_F(SoundPlayerTest, SoundSetErrorsNameWhatIsMissing) {
    EXPECT_THROW(player->PlayFromSoundSet(false, nullptr, nullptr, nullptr, "tank", "Select", std::nullopt, 1.0f, true,
                                          {}, false),
                 ArgumentNullError);
    EXPECT_THROW(player->PlayNotification(nullptr, nullptr, "speech", "Lost", std::nullopt), ArgumentNullError);
    // The message has to be read, so the exception is caught by hand. ADD_FAILURE keeps the test
    // from passing silently if nothing is thrown.
    try {
        // A known definition without the requested voice is an error in the content and throws,
        // while an unknown definition further down merely returns false.
        Speak(Speaker(1), "Dance");
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("'Dance'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("speech"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(Speak(Speaker(1), std::nullopt));
    const Speaker one(1);
    EXPECT_FALSE(player->PlayFromSoundSet(false, &tables, nullptr, &one, "plane", "Select", std::nullopt, 1.0f, true,
                                          {}, false));
    // Without a speaker the lookup concerns notifications, and a missing notification table gives
    // false, unlike missing tables as a whole, which throw.
    SoundSetTables half;
    half.Speech = tables.Speech;
    EXPECT_FALSE(player->PlayFromSoundSet(false, &half, nullptr, nullptr, "speech", "Lost", std::nullopt, 1.0f, true,
                                          {}, false));
    EXPECT_FALSE(player->PlayNotification(&tables, nullptr, std::nullopt, "Lost", std::nullopt));
}

TEST_F(SoundPlayerTest, NotificationsRememberTheirLastInstanceByName) {
    ASSERT_TRUE(player->PlayNotification(&tables, nullptr, "Speech", "Lost", std::nullopt));
    // Notifications have no place in the world, so distance must not change their level.
    EXPECT_FALSE(Last()->Attenuate);
    EXPECT_TRUE(Last()->IgnoreDistance);
    // The name is the key here, as there is no speaker: the first instance is still playing and
    // blocks the second.
    EXPECT_FALSE(player->PlayNotification(&tables, nullptr, "Speech", "Lost", std::nullopt));
    Last()->Done = true;
    EXPECT_TRUE(player->PlayNotification(&tables, nullptr, "Speech", "Lost", std::nullopt));
}

TEST_F(SoundPlayerTest, VolumeAtPositionFallsWithDistanceFromTheRaisedListener) {
    settings.SoundVolume = 1.0f;
    // The player raises its own listening point by the height, which brings it to 0, while the
    // output receives the position as it was given.
    player->SetListenerPosition({0, 0, -SoundPlayer::ListenerHeight});
    EXPECT_EQ(player->ListenerPosition(), (Int3Position{0, 0, 0}));
    EXPECT_EQ(output->Calls.back(), "listener 0,0,-2133");
    struct Case {
        int32_t distance;
        float volume;
        float expected;
    };
    // Up to 6826 the volume is full, and beyond that it is 6826 divided by the distance, so 13652
    // gives 0.5. The distance stops growing at 136533, which leaves a small remainder for anything
    // farther. Volumes outside 0 to 1 are clamped, so 3 becomes 1 and -1 becomes 0.
    for (const Case& c :
         {Case{0, 1.0f, 1.0f}, Case{6826, 1.0f, 1.0f}, Case{13652, 1.0f, 0.5f}, Case{136533, 1.0f, 6826.0f / 136533.0f},
          Case{1000000, 1.0f, 6826.0f / 136533.0f}, Case{0, 3.0f, 1.0f}, Case{0, -1.0f, 0.0f}})
        EXPECT_FLOAT_EQ(player->VolumeAtPosition({c.distance, 0, 0}, c.volume), c.expected) << c.distance;
    player->Mute();
    EXPECT_EQ(player->VolumeAtPosition({}, 1.0f), 0.0f);
    // Unmuted first, so that the next zero comes from the world switch and not from the mute.
    player->Unmute();
    player->SetWorldSoundsDisabled(true);
    EXPECT_EQ(player->VolumeAtPosition({}, 1.0f), 0.0f);
}

TEST(ScaleLevelToRangeTest, ClampsTheLevelAndTheDistance) {
    EXPECT_FLOAT_EQ(ScaleLevelToRange({}, {}, 0.8f), 0.8f);
    // The distance is twice the nearest one, so the level halves.
    EXPECT_FLOAT_EQ(ScaleLevelToRange({}, {0, 13652, 0}, 0.8f), 0.4f);
    EXPECT_EQ(ScaleLevelToRange({}, {}, -0.5f), 0.0f);
    // Three int32 squares pass the int64 range; summed unsigned they stay far.
    const Int3Position corner{INT32_MIN, INT32_MIN, INT32_MIN};
    EXPECT_FLOAT_EQ(ScaleLevelToRange({}, corner, 1.0f), 6826.0f / 136533.0f);
    EXPECT_EQ(ClampedSoundDistance({INT32_MIN, INT32_MIN, INT32_MIN}), FarthestSoundDistance);
    // The true length is 5, which is raised to the lower bound. The next case, 50000, lies inside
    // the range and comes out exact.
    EXPECT_EQ(ClampedSoundDistance({3, 4, 0}), NearestSoundDistance);
    EXPECT_EQ(ClampedSoundDistance({30000, 40000, 0}), 50000);
}

TEST_F(SoundPlayerTest, FilesThatAreMissingBrokenOrUnknown) {
    // Created before the first play, so that it catches each warning in the order of the calls.
    Testing::CapturedLog log;
    EXPECT_EQ(player->Play(false, "absent.wav"), nullptr);
    EXPECT_EQ(player->Play(false, "broken.wav"), nullptr);
    EXPECT_EQ(player->Play(false, "three.wav"), nullptr); // three channels: not playable
    std::vector<std::string> lines = log.Take();
    // An ASSERT, because the checks below index the lines and would read past the end if one were
    // missing.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("'absent.wav'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("'broken.wav'"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("cut short"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("3 channels"), std::string::npos) << lines[2];
    try {
        // Data that no loader recognises throws to the caller, while missing, damaged and
        // unplayable files are logged and give null.
        player->Play(false, "noise.wav");
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("'noise.wav'"), std::string::npos) << e.what();
    }
    // What was loaded before stays and plays on.
    EXPECT_NE(player->Play(false, "plain.wav"), nullptr);
    EXPECT_NE(player->Play(false, "plain.wav"), nullptr);
    // Two plays share one source, and the failed files have left none behind.
    EXPECT_EQ(output->Sources.size(), 1u);
}

TEST(SoundPlayerFormatTest, ValidateFormatTakesMonoOrStereoEightOrSixteenBits) {
    // A rate of 1 is the lowest accepted, as the 0 at the end is refused.
    EXPECT_NO_THROW(SoundPlayer::ValidateFormat(1, 8, 1));
    EXPECT_NO_THROW(SoundPlayer::ValidateFormat(2, 16, 48000));
    try {
        SoundPlayer::ValidateFormat(3, 16, 48000);
        ADD_FAILURE() << "no error";
    } catch (const ArgumentError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find('3'), std::string::npos);
        EXPECT_NE(text.find("16"), std::string::npos);
        EXPECT_NE(text.find("48000"), std::string::npos);
    }
    EXPECT_THROW(SoundPlayer::ValidateFormat(1, 24, 48000), ArgumentError);
    EXPECT_THROW(SoundPlayer::ValidateFormat(1, 16, 0), ArgumentError);
}

TEST_F(SoundPlayerTest, AttachContentStopsEverythingAndDropsTheSources) {
    player->Play(false, "plain.wav");
    auto source = output->Sources.back();
    // Cleared so that the comparison below sees just the calls made by attaching again.
    output->Calls.clear();
    player->AttachContent(loaders, files);
    EXPECT_TRUE(source->Disposed);
    EXPECT_EQ(output->Calls, (std::vector<std::string>{"stop all"}));
    player->Play(false, "plain.wav");
    // The old source was disposed with the old content, so the same name has to be decoded into a
    // new one.
    EXPECT_EQ(output->Sources.size(), 2u); // loaded again

    // Detached, it holds nothing of the content and plays nothing by name.
    auto second = output->Sources.back();
    player->DetachContent();
    EXPECT_TRUE(second->Disposed);
    EXPECT_EQ(player->Play(false, "plain.wav"), nullptr);
    EXPECT_EQ(output->Sources.size(), 2u);
}

// Loading appends the extension, so the key music finds music.wav. A track whose file is missing
// still loads without an exception.
std::shared_ptr<MusicTrack> Track(Testing::MemoryFileSystem& files, std::span<const std::unique_ptr<Object>> loaders,
                                  std::string_view key) {
    auto track = std::make_shared<MusicTrack>(key, TextNode(SharedText("A tune")));
    track->Load(files, loaders);
    return track;
}

TEST_F(SoundPlayerTest, MusicPausesResumesRestartsAndEnds) {
    settings.MusicVolume = 0.5f;
    auto music = Track(files, loaders, "music");
    auto other = Track(files, loaders, "other");
    auto absent = Track(files, loaders, "absent");
    EXPECT_EQ(music->Length(), 3);
    int finished = 0;
    // A missing track is ignored: nothing plays, and its callback is not run, as the counts below
    // show.
    player->PlayMusic(absent, [&] { ++finished; });
    EXPECT_TRUE(output->Played.empty());
    player->PlayMusic(music, [&] { ++finished; });
    ASSERT_EQ(output->Played.size(), 1u);
    auto first = Last();
    EXPECT_NE(first->StreamPlayed, nullptr);
    EXPECT_FLOAT_EQ(first->Level, 0.5f);
    EXPECT_TRUE(player->MusicPlaying());
    EXPECT_EQ(player->CurrentMusic(), music);

    player->PauseMusic();
    EXPECT_TRUE(first->Paused);
    first->Done = true;
    player->Tick(); // paused: nothing happens however the output reports it
    EXPECT_EQ(finished, 0);
    first->Done = false;
    // Playing the track that is already current and paused continues the same sound, so the
    // output's list does not grow.
    player->PlayMusic(music, [&] { ++finished; });
    EXPECT_FALSE(first->Paused);
    EXPECT_EQ(output->Played.size(), 1u); // resumed, not restarted
    EXPECT_TRUE(player->MusicPlaying());

    player->SetMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(first->Level, 0.25f);
    player->SetSoundVolume(0.1f);
    EXPECT_FLOAT_EQ(first->Level, 0.25f); // the sound volume leaves the music alone

    // Switching tracks stops the old sound without running its callback. That is why the count is
    // 1 and not 2 after the second track ends.
    player->PlayMusic(other, [&] { ++finished; });
    EXPECT_TRUE(first->Stopped);
    ASSERT_EQ(output->Played.size(), 2u);
    Last()->Done = true;
    // The end of a track is noticed by polling here, so without regular ticks the callback would
    // not run and the track would stay current.
    player->Tick();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(player->CurrentMusic(), nullptr);
    EXPECT_FALSE(player->MusicPlaying());
}

TEST_F(SoundPlayerTest, VolumeAndMuteSwitchesReachTheOutput) {
    settings.SoundVolume = 0.5f;
    player->SetVolumeFactor(0.5f);
    EXPECT_EQ(output->Calls.back(), "volume 0.250000");
    EXPECT_FLOAT_EQ(player->EffectiveSoundVolume(), 0.25f);
    player->Mute();
    EXPECT_EQ(output->Master, 0.0f);
    // The player writes the mute and repeat switches back into the settings it was given.
    EXPECT_TRUE(settings.Mute);
    player->Unmute();
    EXPECT_EQ(output->Master, 1.0f);
    player->SetMusicLooping(true);
    EXPECT_TRUE(settings.Repeat);
    SoundSettings muted;
    muted.Mute = true;
    auto mutedOutput = std::make_shared<RecordingSoundOutput::Shared>();
    // A mute that is already set must reach the output during construction, before any sound can
    // be heard.
    SoundPlayer other(std::make_unique<RecordingSoundOutput>(mutedOutput), muted);
    EXPECT_TRUE(other.Muted());
    EXPECT_EQ(mutedOutput->Master, 0.0f);
}

TEST_F(SoundPlayerTest, VideoSoundPlaysFromItsOwnSource) {
    settings.SoundVolume = 0.5f;
    // Four bytes are exactly one frame of two 16-bit channels.
    player->PlayVideoSound({1, 2, 3, 4}, 2, 16, 44100);
    auto video = Last();
    auto source = output->Sources.back();
    EXPECT_FALSE(video->Attenuate);
    EXPECT_FLOAT_EQ(video->Level, 0.5f);
    player->SetVideoVolume(0.2f);
    // The video volume replaces the level and is not multiplied by the sound volume of 0.5.
    EXPECT_FLOAT_EQ(video->Level, 0.2f);
    player->StopVideoSound();
    EXPECT_TRUE(video->Stopped);
    // The source belongs to this one video and not to the cache of named sounds, so stopping has
    // to dispose it.
    EXPECT_TRUE(source->Disposed);
}

TEST(SoundPlayerSilentTest, RunsUnchangedOnTheSilentOutput) {
    SoundSettings settings;
    SoundPlayer player(std::make_unique<SilentSoundOutput>(), settings);
    EXPECT_TRUE(player.EngineFlag());
    Testing::MemoryFileSystem files{{"music.wav", Tiny()}, {"plain.wav", Tiny()}};
    std::vector<std::unique_ptr<Object>> loaders;
    loaders.push_back(std::make_unique<TinySoundLoader>());
    player.AttachContent(loaders, files);
    auto sound = player.Play(false, "plain.wav");
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->Finished());
    // Its sounds never finish, so speech of one speaker does not wait for them.
    SoundSetTables tables;
    tables.Speech = std::make_shared<SoundSetTables::Table>(SoundSetTables::LoadTable(Node(SpeechRules)));
    tables.Notifications = std::make_shared<SoundSetTables::Table>();
    // Added after the content was attached, which works because the player keeps using this same
    // file system.
    files.Set("yes.wav", Tiny());
    const Speaker speaker(1);
    // On the recording output the second round would be blocked by the first, as Select is of kind
    // 0.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(player.PlayFromSoundSet(false, &tables, nullptr, &speaker, "tank", "Select", std::nullopt, 1.0f,
                                            false, {}, true));
    auto music = Track(files, loaders, "music");
    player.PlayMusic(music, nullptr);
    EXPECT_EQ(player.CurrentMusic(), nullptr); // streams do not start there
    EXPECT_FALSE(player.MusicPlaying());
    player.Dispose();
    // A second Dispose must be harmless.
    player.Dispose();
}

// Opens the recording output on any device and lists what it is given.
class DeviceListPlatform final : public PlatformApi {
public:
    std::unique_ptr<WindowApi> CreateWindow(Int2Pair, ScreenMode, float, int32_t, int32_t, int32_t, int32_t) override {
        return nullptr;
    }
    std::unique_ptr<SoundOutputApi> CreateSound(const std::optional<std::string>& deviceName) override {
        // Kept so that a test can check which device name the player passed on.
        opened = deviceName;
        return std::make_unique<RecordingSoundOutput>(std::make_shared<RecordingSoundOutput::Shared>());
    }
    std::vector<SoundDeviceInfo> ListSoundDevices() const override { return devices; }
    std::unique_ptr<FontApi> CreateFont(std::vector<uint8_t>) override { return nullptr; }

    std::vector<SoundDeviceInfo> devices;
    std::optional<std::string> opened;
};

TEST(SoundPlayerDeviceTest, ThePlatformsDevicesAreListedAndTheListIsNeverEmpty) {
    SoundSettings settings;
    settings.Device = "usb";
    DeviceListPlatform platform;
    platform.devices = {SoundDeviceInfo::SystemDefault(), {"usb", "Headset"}};
    SoundPlayer player(platform, settings);
    EXPECT_EQ(platform.opened, "usb");
    EXPECT_EQ(player.AvailableDevices(), platform.devices);
    // An empty list is replaced by the system default, so there is a device to choose at all
    // times.
    player.SetAvailableDevices({});
    EXPECT_EQ(player.AvailableDevices(), std::vector<SoundDeviceInfo>{SoundDeviceInfo::SystemDefault()});

    // Built from an output alone, the player has no platform to ask and lists the default device.
    SoundPlayer fromOutput(std::make_unique<SilentSoundOutput>(), settings);
    EXPECT_EQ(fromOutput.AvailableDevices(), std::vector<SoundDeviceInfo>{SoundDeviceInfo::SystemDefault()});
}

TEST(SoundPlayerSlotTest, InstallReplacesAndUninstallDisposes) {
    SoundSettings settings;
    // The test holds on to this part because the output itself is destroyed along with the player.
    auto shared = std::make_shared<RecordingSoundOutput::Shared>();
    SoundPlayer::Install(std::make_unique<SoundPlayer>(std::make_unique<RecordingSoundOutput>(shared), settings));
    ASSERT_NE(SoundPlayer::Current(), nullptr);
    // Needed before the test returns, since the installed player would otherwise outlive the local
    // settings it refers to.
    SoundPlayer::Uninstall();
    EXPECT_EQ(SoundPlayer::Current(), nullptr);
    EXPECT_TRUE(shared->Disposed);
    // Null is refused, so the slot is emptied through Uninstall.
    EXPECT_THROW(SoundPlayer::Install(nullptr), ArgumentNullError);
}

} // namespace SoundPlayerTests
} // namespace Veltor
