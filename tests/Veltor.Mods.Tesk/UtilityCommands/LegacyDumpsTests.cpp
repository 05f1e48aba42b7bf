/*
 * Checks three commands that read legacy game data and print it as indented text definitions: unit
 * and building rules, art sequences, and isometric tile sets. The tests write small INI and binary
 * template files, run a command through the shared fixture and compare the lines it collected.
 * Block cuts one definition out of the output and HasLine looks for a single line in it. Output
 * gathers across runs in one test, so tests that run a command again clear the lines first where
 * old output could satisfy a check.
 */
#include "Veltor.Mods.Tesk/UtilityCommands/IsoTilesetDumpCommand.h"
#include "Veltor.Mods.Tesk/UtilityCommands/LegacyArtDumpCommand.h"
#include "Veltor.Mods.Tesk/UtilityCommands/LegacyRulesDumpCommand.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/Migration/IniFile.h"
#include "Veltor.Mods.Common/Migration/IniSection.h"
#include "Veltor.Mods.Common/Tooling/Commands/SampleCommandFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {
namespace {

using ::Veltor::Testing::WriteFileText;

// Whole lines are compared, so the leading tabs in the expected text count.
bool HasLine(const std::vector<std::string>& lines, std::string_view line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The lines from the one that equals `first` up to the next empty line.
std::vector<std::string> Block(const std::vector<std::string>& lines, std::string_view first) {
    auto start = std::find(lines.begin(), lines.end(), first);
    // If `first` is absent, both iterators are the end and the block is empty. A last block with
    // no empty line after it runs to the end of the output.
    auto end = std::find(start, lines.end(), std::string());
    return std::vector<std::string>(start, end);
}

void PutUInt32(std::vector<uint8_t>& out, uint32_t value) {
    // The lowest byte goes first: 16 becomes the bytes 16, 0, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The part of a tile record that the dump prints. The first three colour bytes are the left colour
// and the last three the right one.
struct TemplateTile {
    uint8_t Height, Terrain, Ramp;
    std::array<uint8_t, 6> Colours;
};

// A template file of width x height offsets; the tiles fill the offsets in
// order (0 where none is given) and their records follow the table.
std::string TemplateFile(uint32_t width, uint32_t height, const std::vector<TemplateTile>& tiles) {
    std::vector<uint8_t> bytes;
    PutUInt32(bytes, width);
    PutUInt32(bytes, height);
    PutUInt32(bytes, 0);
    PutUInt32(bytes, 0);
    // The header is four 32-bit words, 16 bytes, and the table has 4 bytes for each offset. For a
    // 2 x 1 template the table ends at 24.
    const uint32_t tableEnd = 16 + 4 * width * height;
    // A record takes 49 bytes: 40 of filler, 3 single values and 6 of colour. Two tiles after a
    // table ending at 24 thus start at 24 and 73.
    for (uint32_t k = 0; k < width * height; ++k) PutUInt32(bytes, k < tiles.size() ? tableEnd + 49 * k : 0);
    for (const TemplateTile& tile : tiles) {
        bytes.insert(bytes.end(), 40, 0);
        bytes.insert(bytes.end(), {tile.Height, tile.Terrain, tile.Ramp});
        bytes.insert(bytes.end(), tile.Colours.begin(), tile.Colours.end());
    }
    return std::string(bytes.begin(), bytes.end());
}

class LegacyDumpsTest : public Common::Testing::SampleCommandFixture {};

TEST_F(LegacyDumpsTest, RulesDumpPrintsEachListedTypeWithItsFlagAndFootprint) {
    // GHOST has no art section and SILO no rules section, so the listed types also cover missing
    // sections. The escape in GHOST's name ends before the 's', which is no hex digit, and leaves
    // a control character inside the name.
    WriteFileText(WorkDirectory() / "rules.ini", "[MobileTypes]\n1=TANK\n2=GHOST\n"
                                                 "[StructureTypes]\n1=FACT\n2=SILO\n"
                                                 "[TANK]\nName=Light Tank\nPrerequisite=FACT,PROC\nSight=5\n"
                                                 "Primary=Cannon\nSecondary=Missile\nTurret=yes\nImage=TANKA\n"
                                                 "[GHOST]\nName=Gho\x1bst\nInvisible=yes\n"
                                                 "[FACT]\nStrength=1000\n");
    WriteFileText(WorkDirectory() / "art.ini", "[TANK]\nRemapable=no\n"
                                               "[FACT]\nFoundation=2x3\nBuildup=factmake\n"
                                               "[SILO]\nFoundation=Customx2\n");
    LegacyRulesDumpCommand command;
    EXPECT_EQ(RunCommand(command, {"--dump-legacy-rules", "rules.ini", "art.ini"}), 0);

    // Sight=5 becomes the range 5c0, names of types and images are put in lower case, and each of
    // the two weapons gets its own Armament block. The display name keeps its case.
    EXPECT_EQ(Block(Lines(), "TANK:"),
              (std::vector<std::string>{"TANK:", "\tTooltip:", "\t\tName: Light Tank",
                                        "\tBuildable:", "\t\tPrerequisites: fact,proc",
                                        "\tRevealsShroud:", "\t\tRange: 5c0", "\tArmament:", "\t\tWeapon: Cannon",
                                        "\tArmament:", "\t\tWeapon: Missile", "\tTurreted:", "\tImage: tanka",
                                        "\tSelectable:", "\tHitShape:", "\tAutoTarget:", "\tMustBeDestroyed:"}));
    // A type of the first list starts without the colour flag, the art
    // section (found whatever its case) may set it; the second list starts
    // with it.
    const std::vector<std::string> ghost = Block(Lines(), "GHOST:");
    // The control character is replaced by '?', so it cannot reach the output.
    EXPECT_TRUE(HasLine(ghost, "\t\tName: Gho?st"));
    EXPECT_FALSE(HasLine(ghost, "\tWithParticipantColour:"));
    EXPECT_TRUE(HasLine(ghost, "\tBodyOrientation:"));
    const std::vector<std::string> fact = Block(Lines(), "FACT:");
    EXPECT_TRUE(HasLine(fact, "\tWithParticipantColour:"));
    EXPECT_TRUE(HasLine(fact, "\t\tSize: 2,3"));
    // One group for each of the three rows, each as wide as the foundation: 2x3 gives three times
    // "xx".
    EXPECT_TRUE(HasLine(fact, "\t\tFootprint: xx xx xx"));
    EXPECT_TRUE(HasLine(fact, "\tWithMakeAnimation:"));
    // SILO is known just from the list and its art section. A foundation that starts with "Custom"
    // gives this marker line in place of a size.
    EXPECT_TRUE(HasLine(Block(Lines(), "SILO:"), "\tCustomFootprint:"));
    EXPECT_EQ(Lines().front(), LegacyRulesDumpCommand::FirstHeading);
    EXPECT_TRUE(HasLine(Lines(), LegacyRulesDumpCommand::SecondHeading));

    WriteFileText(WorkDirectory() / "bare.ini", "[MobileTypes]\n1=TANK\n");
    // This file holds the first list and nothing else, which is a different error from a file that
    // cannot be opened.
    EXPECT_THROW(RunCommand(command, {"--dump-legacy-rules", "bare.ini", "art.ini"}), InvalidOperationError);
    EXPECT_THROW(RunCommand(command, {"--dump-legacy-rules", "missing.ini", "art.ini"}), IoError);
}

TEST_F(LegacyDumpsTest, ArtDumpOffsetsFootprintsOnTheGrid) {
    LegacyArtDumpCommand command;
    // DumpBuilding is called directly here, so the test has to supply the tile size, the art file
    // and the context that a full run would set up.
    command.TileWidth = 48;
    command.TileHeight = 24;
    // The art file is a lone empty section named x, so it holds nothing about the building under
    // test.
    command.Art =
        std::make_unique<Common::IniFile>(std::make_unique<MemoryStream>(std::vector<uint8_t>{'[', 'x', ']'}, false));
    // The x values fit (height - width) * 48 / 4: 3x1 gives -2 * 12 = -24, 1x3 gives 24, and a
    // square gives 0. Width and height add up to 4 in all three, and y stays at -24. A footprint
    // of three parts prints no offset and raises no error.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2x2", "\t\tOffset: 0,-24"}, {"3x1", "\t\tOffset: -24,-24"}, {"1x3", "\t\tOffset: 24,-24"}, {"1x2x3", ""}};
    command.UseContext(&Utility());
    for (const auto& [footprint, offset] : cases) {
        Common::IniSection section("BLD");
        section.Add("Foundation", footprint);
        // Without this, an offset printed for an earlier footprint could satisfy the check for a
        // later one.
        ClearLines();
        command.DumpBuilding(section);
        const bool hasOffset = std::any_of(Lines().begin(), Lines().end(),
                                           [](const std::string& line) { return line.starts_with("\t\tOffset"); });
        EXPECT_EQ(hasOffset, !offset.empty()) << footprint;
        if (!offset.empty()) {
            EXPECT_TRUE(HasLine(Lines(), offset)) << footprint;
        }
    }
    Common::IniSection bad("BAD");
    bad.Add("Foundation", "2xq");
    // A part that is no number raises an error, unlike the extra part in 1x2x3.
    EXPECT_THROW(command.DumpBuilding(bad), FormatError);
}

TEST_F(LegacyDumpsTest, ArtDumpPrintsSequencesAndBuildings) {
    // BROKEN has to come last: its image names a section that does not exist, which ends the run,
    // and the blocks before it must already be printed. The section [infantryset] differs in case
    // from the name that E1 gives, and is still found.
    WriteFileText(WorkDirectory() / "art.ini", "[E1]\nSequence=InfantrySet\nImage=E1X\nPalette=UNITTEM\n"
                                               "[infantryset]\nReady=0,1,1\nWalk=8,6,6\nFireUp=0,8,32\n"
                                               "Cheer=1,2,3,E\nDie1=5,5\n"
                                               "[MED]\nSequence=MissingSet\n"
                                               "[GATE]\nFoundation=2x2\nImage=GATEIMG\nActiveAnim=none\n"
                                               "[GATEIMG]\nTheater=yes\n"
                                               "[BROKEN]\nFoundation=1x1\nImage=NOWHERE\n");
    LegacyArtDumpCommand command;
    EXPECT_THROW(RunCommand(command, {"--dump-legacy-art", "art.ini"}), InvalidOperationError);
    // The run was given no tile size, so this is the width the command falls back to.
    EXPECT_EQ(command.TileWidth, 24);
    const std::vector<std::string> e1 = Block(Lines(), "E1:");
    // Cheer stands before Die1 in the file but is printed after it, so the order is the command's
    // own. Cheer also fills two sequences. A Facings line appears where the third number differs
    // from the second: Walk=8,6,6 has none, FireUp=0,8,32 has 32. Die1 has two numbers and yields
    // a bare heading.
    EXPECT_EQ(e1, (std::vector<std::string>{"E1:",
                                            "\tDefaults: e1x",
                                            "\t\tUseClassicFacings: true",
                                            "\t\tPalette: unittem",
                                            "\t\tIgnoreParticipantColour: true",
                                            "\t\tShadowStart: -1",
                                            "\t\tZOffset: 0",
                                            "\tstand:",
                                            "\t\tStart: 0",
                                            "\t\tLength: 1",
                                            "\t\tTick: 80",
                                            "\trun:",
                                            "\t\tStart: 8",
                                            "\t\tLength: 6",
                                            "\t\tTick: 80",
                                            "\tshoot:",
                                            "\t\tStart: 0",
                                            "\t\tLength: 8",
                                            "\t\tTick: 80",
                                            "\t\tFacings: 32",
                                            "\tdie1:",
                                            "\tcheer:",
                                            "\t\tStart: 1",
                                            "\t\tLength: 2",
                                            "\t\tTick: 120",
                                            "\t\tFacings: 3",
                                            "\tcelebrate:",
                                            "\t\tStart: 1",
                                            "\t\tLength: 2",
                                            "\t\tTick: 120",
                                            "\t\tFacings: 3"}));
    // A sequence set that cannot be found leaves just the heading and does not end the run.
    EXPECT_EQ(Block(Lines(), "MED:"), std::vector<std::string>{"MED:"});
    const std::vector<std::string> gate = Block(Lines(), "GATE:");
    EXPECT_TRUE(HasLine(gate, "\t\tOffset: 0,-24"));
    // The Theater flag stands in [GATEIMG], so it is read from the section that Image names, not
    // from [GATE].
    EXPECT_TRUE(HasLine(gate, "\t\tUseTilesetExtension: true"));
    // The value "none" means no animation, so no active sequence may be printed.
    EXPECT_FALSE(std::any_of(gate.begin(), gate.end(), [](const std::string& l) { return l.starts_with("\tactive"); }));
    EXPECT_EQ(command.DumpSequence("0,8").size(), 2u);
}

class IsoTilesetDumpTest : public Common::Testing::SampleCommandFixture {
protected:
    // Templates go into the package, while the theater's INI file goes into the work directory;
    // the command looks for the two in different places.
    void Template(const std::string& name, const std::string& bytes) { WriteFileText(Package() / name, bytes); }

    int Dump(const std::string& theater, std::vector<std::string> extra = {}) {
        WriteFileText(WorkDirectory() / "snow.ini", theater);
        // The last fixed argument is the extension of the template files, without its dot. The
        // definition takes its name from the INI file unless an extra argument gives one.
        std::vector<std::string> arguments{"--dump-iso-tileset", "snow.ini", "sno"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        IsoTilesetDumpCommand command;
        return RunCommand(command, arguments);
    }
};

TEST_F(IsoTilesetDumpTest, SetsTemplatesAndTilesBecomeTheDefinition) {
    // The first tile sets every field and the second leaves all at zero, which shows that Height
    // and RampType lines are left out when they are 0.
    Template("clear01.sno", TemplateFile(2, 1, {{2, 9, 1, {1, 2, 3, 0xAB, 0xCD, 0xEF}}, {0, 0, 0, {}}}));
    // The two variants are no valid templates, yet the dump succeeds: just their names are used.
    // They are created in reverse order to show that the image list is sorted.
    Template("clear01b.sno", "x");
    Template("clear01a.sno", "x");
    Template("cliff02.sno", TemplateFile(1, 1, {}));
    // Ids are counted over the declared tiles, found or not: Clear takes 0, Rocks 1 to 3 and
    // Cliffs 4 and 5. As cliff01 is absent, cliff02 appears as template 5. Set 0003 is missing,
    // and reading stops at that gap.
    const std::string theater = "[TileSet0000]\nSetName=Clear\nFileName=CLEAR\nTilesInSet=1\n"
                                "[TileSet0001]\nSetName=Rocks\nFileName=rock\nTilesInSet=3\n"
                                "[TileSet0002]\nSetName=Cliffs\nFileName=cliff\nTilesInSet=2\n"
                                "[TileSet0004]\nSetName=Never\nFileName=clear\nTilesInSet=1\n";
    ASSERT_EQ(Dump(theater), 0);
    EXPECT_EQ(Lines()[1], "\tName: snow");
    EXPECT_EQ(Lines()[2], "\tId: SNOW");
    // Used sets first, then declared ones without a file; set 4 is never read.
    EXPECT_TRUE(HasLine(Lines(), "\tEditorTemplateOrder: Clear, Cliffs, Rocks"));
    EXPECT_EQ(Block(Lines(), "\tTemplate@0:"),
              (std::vector<std::string>{"\tTemplate@0:",
                                        "\t\tCategories: Clear",
                                        "\t\tId: 0",
                                        "\t\tImages: clear01.sno, clear01a.sno, clear01b.sno",
                                        "\t\tSize: 2, 1",
                                        "\t\tTiles:",
                                        "\t\t\t0: Water",
                                        "\t\t\t\tHeight: 2",
                                        "\t\t\t\tRampType: 1",
                                        "\t\t\t\tLeftColor: 010203",
                                        "\t\t\t\tRightColor: ABCDEF",
                                        "\t\t\t\tZOffset: -12",
                                        "\t\t\t\tZRamp: 0",
                                        "\t\t\t1: Clear",
                                        "\t\t\t\tLeftColor: 000000",
                                        "\t\t\t\tRightColor: 000000",
                                        "\t\t\t\tZOffset: -12",
                                        "\t\t\t\tZRamp: 0",
                                        "\tTemplate@5:",
                                        "\t\tCategories: Cliffs",
                                        "\t\tId: 5",
                                        "\t\tImages: cliff02.sno",
                                        "\t\tSize: 1, 1",
                                        "\t\tTiles:"}));
    // The three missing rock files still take ids 1 to 3.
    EXPECT_FALSE(HasLine(Lines(), "\tTemplate@1:"));
    // No tile here is of this type, so the terrain types are printed whether or not a tile uses
    // them.
    EXPECT_TRUE(HasLine(Lines(), "\tTerrainType@DirtRoad:"));
    EXPECT_TRUE(HasLine(Lines(), "\t\tTargetTypes: Water"));

    // The check below reads a line by its index, which would otherwise still be that of the first
    // dump.
    ClearLines();
    ASSERT_EQ(Dump(theater, {"Winter"}), 0);
    EXPECT_EQ(Lines()[1], "\tName: Winter");
}

TEST_F(IsoTilesetDumpTest, BadTemplatesEndTheDumpWithNothingPrinted) {
    Template("bad01.sno", TemplateFile(1, 1, {{0, 16, 0, {}}}));
    // The whole file would be 16 + 4 * 16 = 80 bytes. Cut at 40, it keeps the header and 6 of the
    // 16 offsets.
    Template("short01.sno", TemplateFile(4, 4, {}).substr(0, 40));
    // The table ends at 20 and the record would run to 69. Cut at 30, the file holds a valid
    // offset but just 10 of the record's 49 bytes.
    Template("far01.sno", TemplateFile(1, 1, {{0, 1, 0, {}}}).substr(0, 30));
    const struct {
        std::string Theater;
        std::string Message;
    } cases[] = {
        {"[TileSet0000]\nFileName=bad\nTilesInSet=1\n", "The terrain type 16 lies outside the table, in the template "
                                                        "file bad01.sno."},
        {"[TileSet0000]\nFileName=short\nTilesInSet=1\n", "The template file short01.sno holds fewer than 4 x 4 "
                                                          "tile offsets."},
        {"[TileSet0000]\nFileName=far\nTilesInSet=1\n", "The tile 0 of the template file far01.sno lies beyond "
                                                        "the file's end."},
    };
    for (const auto& c : cases) {
        // The message is compared as well as the type, hence the explicit try; ADD_FAILURE is
        // reached when the dump does not throw.
        try {
            Dump(c.Theater);
            ADD_FAILURE() << c.Message;
        } catch (const InvalidDataError& error) {
            EXPECT_EQ(std::string(error.what()), c.Message);
        }
    }
    // File names that climb out with "..", start at the root or contain a control character are
    // refused as content errors.
    EXPECT_THROW(Dump("[TileSet0000]\nFileName=../../x\nTilesInSet=1\n"), ContentError);
    EXPECT_THROW(Dump("[TileSet0000]\nFileName=/etc/x\nTilesInSet=1\n"), ContentError);
    // The literal is split because 'b' is a hex digit and would otherwise become part of the
    // escape.
    EXPECT_THROW(Dump("[TileSet0000]\nFileName=a\x01"
                      "b\nTilesInSet=1\n"),
                 ContentError);
    EXPECT_THROW(Dump("[TileSet0000]\nFileName=x\nTilesInSet=many\n"), FormatError);
    // Holds after all the failing dumps above, so a definition is printed once its templates have
    // been read, not piece by piece.
    EXPECT_TRUE(Lines().empty());
}

} // namespace
} // namespace Veltor::Tesk::Testing
