/*
 * Feeds small INI texts to the import methods of a legacy map converter and compares the rules
 * they write with expected lists of path lines. The fixture owns one converter; each test gives it
 * a map first, runs its imports and reads the rules back. Rules pile up in the map's SectionNode1
 * between calls, so the order of imports within a test shapes the expected list.
 */
#include "Veltor.Mods.Tesk/MapImport/TeskLegacyMapConverter.h"

#include "LegacyMapFixture.h"

#include "Veltor.Game/DataTree/MutableTextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {
namespace {

// "key=value" of the node's children, nested ones as "key/child=value".
void Flatten(const TextNode& node, const std::string& prefix, std::vector<std::string>& lines) {
    for (const TextEntry& child : node.Children()) {
        const std::string key = prefix + std::string(child.Key().View());
        // The parent's line goes in before those of its children, so a node without a value still
        // shows, as "World=", and the list keeps the order of the tree.
        lines.push_back(fmt::format("{}={}", key, child.Node().Value().View()));
        Flatten(child.Node(), key + "/", lines);
    }
}

class LegacyMapRulesTest : public LegacyMapFixture {
protected:
    std::vector<std::string> Rules() const {
        std::vector<std::string> lines;
        // An absent section and one without children both give an empty list.
        if (converter.Map->SectionNode1.has_value()) Flatten(*converter.Map->SectionNode1, "", lines);
        return lines;
    }

    SmallConverter converter{64};
};

TEST_F(LegacyMapRulesTest, TheBriefingJoinsItsValuesWithItsBreaksKeptInTheText) {
    GiveMap(converter);
    converter.ImportBriefing(Ini("[Briefing]\n1=\n2=\n"));
    EXPECT_TRUE(Rules().empty());
    converter.ImportBriefing(Ini("[Other]\n"));
    EXPECT_TRUE(Rules().empty());

    // The values are joined with nothing between them, so "con" and "voy." make one word. Each
    // "@@" becomes a backslash and an "n", two characters and not a line break; the four at the
    // end give two such pairs.
    converter.ImportBriefing(Ini("[Briefing]\n1=Hold the ford.@@Wait for the con\n2=voy.@@@@\n"));
    EXPECT_EQ(Rules(),
              (std::vector<std::string>{"World=", "World/MissionData=",
                                        "World/MissionData/Briefing=Hold the ford.\\nWait for the convoy.\\n\\n"}));
}

TEST_F(LegacyMapRulesTest, VideoKeysBecomeFileNamesUnlessMarkedEmpty) {
    GiveMap(converter);
    converter.ImportVideoNames(Ini("[Basic]\nIntro=None\nBrief=X\nWin=<none>\nName=Dunes\n"), "Basic");
    EXPECT_TRUE(Rules().empty());
    // A missing section throws here, while ImportBriefing above accepts one quietly.
    EXPECT_THROW(converter.ImportVideoNames(Ini("[Map]\n"), "Basic"), InvalidOperationError);

    // The briefing creates MissionData first; the video names must then join that node behind it,
    // in the order of the INI keys.
    converter.ImportBriefing(Ini("[Briefing]\n1=Go.\n"));
    // Markers compare with case; a key of no video is skipped.
    converter.ImportVideoNames(Ini("[Basic]\nLose=LOSE2\nIntro=none\nBrief=x\nAction=X\nintro=Other\n"), "Basic");
    EXPECT_EQ(Rules(), (std::vector<std::string>{"World=", "World/MissionData=", "World/MissionData/Briefing=Go.",
                                                 "World/MissionData/LossVideo=lose2.video",
                                                 "World/MissionData/IntroVideo=none.video",
                                                 "World/MissionData/BriefingVideo=x.video"}));
}

TEST_F(LegacyMapRulesTest, SmudgesGoToTheLayerOfTheirKindByCell) {
    GiveMap(converter);
    // Cells are numbered along rows of 64: 130 is 2 * 64 + 2, so cell 2,2, and 4095 is 63,63. The
    // footprint belongs to neither layer and a fourth field is ignored.
    converter.ImportSmudges(Ini("[Smudge]\n0=Crater1,130,0\n1=scorch2,1,3\n2=footprint,5,0\n3=crater2,4095,1,x\n"),
                            "Smudge");
    EXPECT_EQ(Rules(), (std::vector<std::string>{
                           "World=", "World/SmudgeLayer@craters=", "World/SmudgeLayer@craters/InitialSmudges=",
                           "World/SmudgeLayer@craters/InitialSmudges/2,2=crater1,0",
                           "World/SmudgeLayer@craters/InitialSmudges/63,63=crater2,1",
                           "World/SmudgeLayer@scorches=", "World/SmudgeLayer@scorches/InitialSmudges=",
                           "World/SmudgeLayer@scorches/InitialSmudges/1,0=scorch2,3"}));

    SmallConverter other{64};
    GiveMap(other);
    EXPECT_THROW(other.ImportSmudges(Ini("[Smudge]\n0=crater1\n"), "Smudge"), IndexOutOfRangeError);
    EXPECT_THROW(other.ImportSmudges(Ini("[Smudge]\n0=crater1,7\n"), "Smudge"), IndexOutOfRangeError);
    EXPECT_THROW(other.ImportSmudges(Ini("[Smudge]\n0=crater1,seven,0\n"), "Smudge"), FormatError);
    // The section may exist after a refused import, but it must hold no entries.
    EXPECT_FALSE(other.Map->SectionNode1.has_value() && !other.Map->SectionNode1->Children().empty());
}

TEST_F(LegacyMapRulesTest, StoringTheWorldEntryKeepsTheOtherRulesInTheirPlace) {
    GiveMap(converter);
    std::vector<TextEntry> children;
    children.emplace_back(SharedText("Player"), TextNode(SharedText("a")), SharedText());
    children.emplace_back(SharedText("World"), TextNode(SharedText("w")), SharedText());
    children.emplace_back(SharedText("Spawn"), TextNode(SharedText("b")), SharedText());
    converter.Map->SectionNode1 = TextNode(SharedText(std::string()), children);

    // Nothing to add: storing the entry as it was changes nothing.
    converter.ImportSmudges(Ini(""), "Smudge");
    EXPECT_EQ(Rules(), (std::vector<std::string>{"Player=a", "World=w", "Spawn=b"}));
    // The entry is replaced where it stood, between Player and Spawn, and keeps its own value "w".
    converter.ImportBriefing(Ini("[Briefing]\n1=Go.\n"));
    EXPECT_EQ(Rules(), (std::vector<std::string>{"Player=a", "World=w",
                                                 "World/MissionData=", "World/MissionData/Briefing=Go.", "Spawn=b"}));
    EXPECT_EQ(MutableTextEntry::FromEntry(*converter.Map->SectionNode1->EntryWithKey("World")),
              converter.OpenRulesWorldEntry());

    // Two world entries are a rules fault, not a choice.
    children.emplace_back(SharedText("World"), TextNode(SharedText("again")), SharedText());
    // The section is rebuilt from the original entries plus the second World, so the briefing
    // stored above is gone.
    converter.Map->SectionNode1 = TextNode(SharedText(std::string()), children);
    EXPECT_THROW(converter.ImportBriefing(Ini("[Briefing]\n1=Go.\n")), Error);
}

} // namespace
} // namespace Veltor::Tesk::Testing
