/*
 * Checks sound definitions, the tables built from them and music tracks against small indented
 * texts parsed in memory. Text goes through Node into SoundSetTables::LoadTable or a SoundSet,
 * whose definition tables are then searched by name. Errors are expected at two moments: while a
 * table is being built, and when a section that the text lacks is asked for. Music tracks are
 * built from a key and a node, and look for their file only when loaded.
 */
#include "Veltor.Game/Graphics/Sound/SoundSet.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Graphics/Sound/MusicTrack.h"
#include "Veltor.Game/Graphics/Sound/SoundDefinition.h"
#include "Veltor.Game/Graphics/Sound/SoundSetTables.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <set>

namespace Veltor {
namespace SoundSetTests {

// The top-level keys of the text become the children of the returned node. "sounds.yaml" is just
// the source name handed to the parser along with the text.
TextNode Node(std::string_view text) {
    return TextNode(SharedText(), ParseTextString(text, SharedText("sounds.yaml"), true));
}

TEST(SoundDefinitionTest, EveryClipComesOncePerCycle) {
    SoundDefinition definition({"A", "B", "C"});
    MtRandom random(42);
    // Three draws must give each clip once, in whatever order. The multiset ignores order but
    // keeps duplicates, so A, A, C would fail. Later cycles show that the rule still holds after
    // the list has run out.
    for (int cycle = 0; cycle < 4; ++cycle) {
        std::multiset<std::string> seen;
        for (int i = 0; i < 3; ++i) seen.insert(*definition.NextClip(random));
        EXPECT_EQ(seen, (std::multiset<std::string>{"A", "B", "C"})) << cycle;
    }
    SoundDefinition one({"only"});
    EXPECT_EQ(one.NextClip(), "only");
    EXPECT_EQ(one.NextClip(), "only");
    SoundDefinition none({});
    EXPECT_EQ(none.NextClip(), std::nullopt);
    EXPECT_EQ(none.NextClip(), std::nullopt);
    EXPECT_EQ(none.InterruptKind, 0);
    EXPECT_EQ(none.Volume, 1.0f);
}

TEST(SoundSetTest, LoadsItsAffixesAndBuildsTheTablesOnFirstUse) {
    SoundSetTables::Table table = SoundSetTables::LoadTable(Node("Tank:\n"
                                                                 "    DefaultVariant: .aud\n"
                                                                 "    DefaultPrefix: t_\n"
                                                                 "    Variants:\n"
                                                                 "        english: .e1, .e2\n"
                                                                 "    Prefixes:\n"
                                                                 "        english: en_\n"
                                                                 "    DisableVariants: Die, Fall\n"
                                                                 "    Voices:\n"
                                                                 "        Select: yes, ready\n"
                                                                 "            Volume: 0.5\n"
                                                                 "            InterruptKind: 2\n"
                                                                 "        Quiet:\n"));
    // The text spells the key "Tank", so this lookup also shows that set names ignore letter case.
    ASSERT_TRUE(table.Contains("tank"));
    SoundSet& set = *table.Get("tank");
    EXPECT_EQ(set.DefaultSuffix, ".aud");
    EXPECT_EQ(set.DefaultPrefix, "t_");
    // A value is split at its commas and the spaces are dropped: ".e1, .e2" gives two suffixes,
    // while a single prefix still becomes a list of one.
    EXPECT_EQ(*set.SuffixVariants.Find("english"), (std::vector<std::string>{".e1", ".e2"}));
    EXPECT_EQ(*set.PrefixVariants.Find("english"), (std::vector<std::string>{"en_"}));
    EXPECT_EQ(set.KeepDefaultSuffix, (std::set<std::string>{"Die", "Fall"}));
    SoundSet::DefinitionTable& speech = set.SpeechDefinitions();
    ASSERT_EQ(speech.Count(), 2u);
    const SoundDefinition& select = *speech.Find("Select");
    EXPECT_EQ(select.Clips(), (std::vector<std::string>{"yes", "ready"}));
    EXPECT_EQ(select.Volume, 0.5f);
    EXPECT_EQ(select.InterruptKind, 2);
    EXPECT_TRUE(speech.Find("Quiet")->Clips().empty());
    // The same address means that a later call returns the table already built, so references into
    // it, such as select, stay good.
    EXPECT_EQ(&set.SpeechDefinitions(), &speech);
    // A set without notifications fails only when they are asked for, and
    // names the missing entry each time.
    try {
        set.NotificationDefinitions();
        ADD_FAILURE() << "no error";
    } catch (const InvalidDataError& e) {
        EXPECT_NE(std::string(e.what()).find("Notifications"), std::string::npos) << e.what();
    }
    // A second failure shows that the first one left no empty table behind to be returned instead.
    EXPECT_THROW(set.NotificationDefinitions(), InvalidDataError);

    // A section that is present but empty gives an empty table, unlike the absent Notifications
    // above, and the affixes fall back to their defaults.
    SoundSet plain(Node("Voices:\n"));
    EXPECT_EQ(plain.DefaultSuffix, ".wav");
    EXPECT_EQ(plain.DefaultPrefix, "");
    EXPECT_EQ(plain.SpeechDefinitions().Count(), 0u);
}

TEST(SoundSetTest, BadDefinitionsRaiseTheirErrors) {
    // In turn: a volume that is no number, a definition name used twice, a set name used twice,
    // and set names that differ only in letter case.
    EXPECT_THROW(SoundSet::BuildDefinitions(Node("Voices:\n    A: a\n        Volume: loud\n"), "Voices"), Error);
    EXPECT_THROW(SoundSet::BuildDefinitions(Node("Voices:\n    A: a\n    A: b\n"), "Voices"), ContentError);
    EXPECT_THROW(SoundSetTables::LoadTable(Node("tank:\ntank:\n")), ContentError);
    EXPECT_THROW(SoundSetTables::LoadTable(Node("tank:\nTANK:\n")), ContentError);
}

TEST(MusicTrackTest, ReadsItsEntriesAndFindsItsFile) {
    TextNode node = Node("t:\n"
                         "    Filename: theme\n"
                         "    Extension: ogg\n"
                         "    Volume: 0.8\n"
                         "    Hidden: true\n")
                        .Children()[0]
                        .Node();
    // The node's own value supplies the title, while its children supply the file name, extension,
    // volume and flag.
    MusicTrack full("intro", node.WithValue(SharedText("The Beginning")));
    EXPECT_EQ(full.FileName(), "theme.ogg");
    EXPECT_EQ(full.Title(), "The Beginning");
    EXPECT_FLOAT_EQ(full.Volume(), 0.8f);
    EXPECT_TRUE(full.Flag());

    MusicTrack plain("intro", TextNode());
    EXPECT_EQ(plain.FileName(), "intro.wav"); // the key is the base name
    EXPECT_EQ(plain.Volume(), 1.0f);
    EXPECT_FALSE(plain.Flag());

    Testing::MemoryFileSystem files{{"intro.wav", "no loader reads this"}};
    // With no loaders the file is found but cannot be read, so Exists is true while the length
    // stays 0. The other track's "theme.ogg" is not in the file system at all.
    std::vector<std::unique_ptr<Object>> noLoaders;
    plain.Load(files, noLoaders);
    EXPECT_TRUE(plain.Exists());
    EXPECT_EQ(plain.Length(), 0);
    full.Load(files, noLoaders);
    EXPECT_FALSE(full.Exists());
}

} // namespace SoundSetTests
} // namespace Veltor
