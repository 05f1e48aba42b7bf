/*
 * Checks that the labels made by the three writers read back as written and that other texts are
 * refused. A label is a prefix followed by fields parted by '|', and Parse returns an empty
 * optional when a text fits no form. No world is needed: strings go from a writer, or from a
 * literal, straight into Parse, and the parsed fields are compared.
 */
#include "Veltor.Mods.Common/Combat/Warheads/ImpactTraceLabels.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Veltor::Common {
namespace ImpactTraceLabelsTests {

using Form = ImpactTraceLabels::Form;

TEST(ImpactTraceLabelsTest, WrittenLabelsReadBackAsWritten) {
    std::optional<ImpactTraceLabels::Parsed> recorded =
        ImpactTraceLabels::Parse(ImpactTraceLabels::Recorded(12, "explosion", "big"));
    // An empty optional ends the test here, so the reads below have a value to look at.
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->LabelForm, Form::Recorded);
    EXPECT_EQ(recorded->Id, 12);
    EXPECT_EQ(recorded->First, "explosion");
    EXPECT_EQ(recorded->Second, "big");

    // The empty second name has to survive the round trip, so Parse must tell an empty field from
    // an absent one.
    std::optional<ImpactTraceLabels::Parsed> attached =
        ImpactTraceLabels::Parse(ImpactTraceLabels::Attached(12, "explosion", ""));
    ASSERT_TRUE(attached);
    EXPECT_EQ(attached->LabelForm, Form::Attached);
    EXPECT_EQ(attached->Second, "");

    for (bool playing : {false, true})
        for (bool flagged : {false, true}) {
            std::optional<ImpactTraceLabels::Parsed> sound =
                ImpactTraceLabels::Parse(ImpactTraceLabels::Sound(3, "boom", playing, flagged));
            ASSERT_TRUE(sound);
            EXPECT_EQ(sound->LabelForm, Form::Sound);
            EXPECT_EQ(sound->Id, 3);
            EXPECT_EQ(sound->First, "boom");
            EXPECT_EQ(sound->Playing, playing);
            EXPECT_EQ(sound->Flagged, flagged);
        }
}

TEST(ImpactTraceLabelsTest, UnreadableLabelsAreRefused) {
    const char* const labels[] = {
        "",
        "impact effect",                         // the prefix without its separator
        "impact effect|1|explosion",             // a field short
        "impact effect|1|explosion|big|extra",   // a field too many
        "impact effect|1|a|b|c",                 // '|' inside a name
        "impact effect|+1|explosion|big",        // a sign
        "impact effect| 1|explosion|big",        // white space
        "impact effect||explosion|big",          // no id
        "impact effect|9223372036854775808|a|b", // beyond 63 bits
        "impact sound|2|boom|playing",           // three fields of four
        "Impact effect|1|explosion|big",         // letter case counts
        "other|1|a|b",
    };
    // The label is streamed into the message, as the loop would not otherwise show which text was
    // accepted.
    for (const char* label : labels) EXPECT_FALSE(ImpactTraceLabels::Parse(label)) << label;
}

TEST(ImpactTraceLabelsTest, FlagsAreSetOnlyByTheirExactTexts) {
    // A flag text that differs by a capital or a trailing space leaves its flag false, but the
    // label as a whole still parses.
    std::optional<ImpactTraceLabels::Parsed> sound = ImpactTraceLabels::Parse("impact sound|4|boom|Playing|flagged ");
    ASSERT_TRUE(sound);
    EXPECT_FALSE(sound->Playing);
    EXPECT_FALSE(sound->Flagged);
    // Zero is a valid id and must not be mistaken for a failed read.
    EXPECT_EQ(ImpactTraceLabels::Parse("impact sound|0|x|playing|flagged")->Id, 0);
}

} // namespace ImpactTraceLabelsTests
} // namespace Veltor::Common
