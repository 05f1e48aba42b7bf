/*
 * Exercises the reader that turns a plain-text list of names into a map from name hash to name,
 * where a name counts only if its hash is among the ids passed in. The tests build their ids with
 * the reader's own hash algorithm and feed text through an in-memory stream. The first two cover
 * accepted text, refused lines, size limits and cancellation. The last takes its ids from a real
 * archive built in memory.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/LocationProber.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/KnownEntryNames.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/NameIndexReader.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/StoragePolicyDefaults.h"

#include "Veltor.Mods.Common/LegacyFormats/ArchiveIndex.h"
#include "Veltor.Mods.Common/LegacyFormats/ArchiveNameHash.h"
#include "Veltor.Mods.Common/LegacyFormats/NestedLegacyPackages.h"
#include "Veltor.Mods.Common/LegacyFormats/StandInArchiveKeyScheme.h"

#include "TestSupport/Files/LegacyArchiveWriter.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <gtest/gtest.h>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace NameIndexReaderTests {

// Returns a reference into the shared default policy, so it can serve as the default argument of
// ReadText without a copy.
const PolicyPart4& Limits() { return LocationProber::DefaultPolicy().Part4; }

// Uses the reader's own algorithm constant; ids hashed any other way would not match and valid
// names would be refused.
uint32_t Hash(const std::string& name) { return Common::ArchiveNameHash(name, NameIndexReader::HashAlgorithm); }

// Declares exactly the text's byte count as the length, so a test that needs a wrong declared
// length or a cancellation source has to call Read itself.
std::map<uint32_t, std::string> ReadText(const std::string& text, const std::vector<uint32_t>& ids,
                                         const PolicyPart4& limits = Limits()) {
    MemoryStream stream(std::vector<uint8_t>(text.begin(), text.end()), false);
    return NameIndexReader::Read(stream, static_cast<int64_t>(text.size()), ids, KnownEntryNames::Default(), limits,
                                 nullptr);
}

TEST(NameIndexReaderTest, ReadsEveryLineEndAndRefusesEachFault) {
    const std::vector<uint32_t> ids{Hash("one.dat"), Hash("two map.map"), Hash("three.pal")};
    // Mixes CR LF, a lone CR and a lone LF. CR LF has to count as one break, since an empty line
    // between the two characters would be refused.
    const auto read = ReadText("one.dat\r\ntwo map.map\rthree.pal\n", ids);
    EXPECT_EQ(read, (std::map<uint32_t, std::string>{{Hash("one.dat"), "one.dat"},
                                                     {Hash("two map.map"), "two map.map"},
                                                     {Hash("three.pal"), "three.pal"}}));
    // Empty text is a valid index: ids that no line names are no error.
    EXPECT_TRUE(ReadText("", ids).empty());

    const std::string known = KnownEntryNames::Default().Names().front();
    const std::string refused[] = {
        "One.dat\n",          // not an accepted name
        "one.dat\n\n",        // an empty line
        "one.dat\none.dat\n", // twice
        known + "\n",         // the catalogue names it already
        "four.dat\n",         // no entry of the archive
        "one.txt\n",          // not an accepted extension
    };
    // The known name's hash joins the ids so that its line cannot fail merely for matching no
    // entry; the catalogue has to be what refuses it.
    std::vector<uint32_t> withKnown = ids;
    withKnown.push_back(Hash(known));
    for (const std::string& text : refused) EXPECT_THROW(ReadText(text, withKnown), InvalidDataError) << text;
}

TEST(NameIndexReaderTest, LimitsStopTheRead) {
    // The fifth and sixth arguments are the limits that matter here: 16 bytes and 2 lines.
    const PolicyPart4 small(8, 1, 1, 1, 16, 2, 1, 1);
    const std::vector<uint32_t> ids{Hash("a.dat"), Hash("b.dat"), Hash("c.dat")};
    // Twelve bytes in two lines: reaching the line limit exactly is still allowed.
    EXPECT_EQ(ReadText("a.dat\nb.dat\n", ids, small).size(), 2u);
    EXPECT_THROW(ReadText("a.dat\nb.dat\nc.dat", ids, small), InvalidDataError);
    // Over the byte limit, declared or not.
    EXPECT_THROW(ReadText("a.dat\nb.dat\nc.dat\n", ids, small), InvalidDataError);
    const std::string text = "a.dat\nb.dat\nc.dat\n";
    MemoryStream longer(std::vector<uint8_t>(text.begin(), text.end()), false);
    // The stream holds 18 bytes but only 4 are declared, which is under the limit of 16. The
    // refusal therefore has to come from what the stream delivers, not from the declared number.
    EXPECT_THROW(NameIndexReader::Read(longer, 4, ids, KnownEntryNames::Default(), small, nullptr), InvalidDataError);

    CancellationSource cancelled;
    cancelled.Cancel();
    MemoryStream stream(std::vector<uint8_t>{'a', '.', 'd', 'a', 't'}, false);
    // The text, its id, the length and the limits are all valid, so the cancellation set before
    // the call is the one reason to fail.
    EXPECT_THROW(NameIndexReader::Read(stream, 5, ids, KnownEntryNames::Default(), Limits(), &cancelled),
                 OperationCanceledError);
}

TEST(NameIndexReaderTest, ChecksNamesAgainstTheArchivesUnnamedEntries) {
    // The archive's entries are named by nobody the reader knows, so only
    // its id list can vouch for the index's names.
    const std::vector<uint8_t> bytes = Veltor::Testing::WriteLegacyArchive(
        Veltor::Testing::LegacyArchiveLayout::Old,
        {{"hidden.dat", Veltor::Testing::LegacyBytes("x")}, {"other.map", Veltor::Testing::LegacyBytes("yz")}});
    const auto archive =
        Common::ArchiveIndex::Read(std::make_unique<MemoryStream>(bytes, false), "test.arc", {},
                                   Common::TopLevelLegacyReadContext(), Common::StandInArchiveKeyScheme::Instance());
    // No entry has a resolved name, yet both ids are present below; that is the state in which a
    // name index is of use.
    EXPECT_TRUE(archive->Index().Count() == 0);
    ASSERT_EQ(archive->EntryIds().size(), 2u);
    const std::vector<uint32_t> ids(archive->EntryIds().begin(), archive->EntryIds().end());
    // Both names are accepted only if the hashes stored by the archive writer equal those the
    // reader computes from the text.
    EXPECT_EQ(ReadText("hidden.dat\nother.map\n", ids).size(), 2u);
    archive->Dispose();
}

} // namespace NameIndexReaderTests
