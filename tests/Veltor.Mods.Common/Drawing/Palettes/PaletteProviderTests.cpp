/*
 * Runs the palette providers through a test world and compares single palette colours, or the log
 * of palette operations, with values worked out by hand. A test fills in configurations, puts any
 * files they need into files, calls Show to build everything for a tileset and a set of
 * participants, and then reads results by palette name. Providers that derive from another palette
 * name it as their base, so most lists begin with a grey ramp in which index n has the colour n,
 * n, n. Reading errors and rule checks are tested on the configurations directly, without drawing
 * anything.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/EmbeddedFilePaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/FixedRemapPaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/GreyRampPaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ImageFilePaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/IndexRemapPaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteColourSetting.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteFileConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantHuePaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantHueTableConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantIndexRemapConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantRemapPaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantScaledPaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ScaledPaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/SettingColourPalette.h"
#include "Veltor.Mods.Common/Drawing/Palettes/SettingHuePaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/SettingRemapPaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/SolidColorPaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/TextPaletteFileConfig.h"

#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Graphics/Palettes/HueRemap.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Support/Errors.h"

#include "PaletteWorld.h"

#include "../../Helpers/StandIns.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace PaletteProviderTests {

using Testing::PaletteWorld;

// Fits only configurations with a PaletteName. The providers that make one palette per participant
// have a NamePrefix instead and are built by hand in their test.
template <class C>
std::shared_ptr<C> Config(const std::string& name) {
    auto config = std::make_shared<C>();
    config->PaletteName = name;
    return config;
}

// A grey ramp named "base", transparent at index 0.
std::shared_ptr<ComponentConfig> Base() { return Config<GreyRampPaletteConfig>("base"); }

using PaletteProviders = PaletteWorld;

TEST_F(PaletteProviders, ColourProvidersBuildTheirPalettes) {
    auto solid = Config<SolidColorPaletteConfig>("solid");
    solid->Red = 255;
    solid->Alpha = 128;
    solid->TransparentIndex = 3;
    auto halfAlpha = Config<ScaledPaletteConfig>("half");
    halfAlpha->BasePalette = "base";
    halfAlpha->ScaleFactor = 0.5f;
    halfAlpha->ScaleColor = false;
    auto halfColour = Config<ScaledPaletteConfig>("darker");
    halfColour->BasePalette = "base";
    halfColour->ScaleFactor = 0.5f;
    auto swapped = Config<IndexRemapPaletteConfig>("swapped");
    swapped->BasePalette = "base";
    swapped->FromIndexes = {10, 20, 10};
    swapped->ToIndexes = {30, 40, 50}; // the later pair for 10 wins
    swapped->AllowEffects = false;
    Show({Base(), solid, halfAlpha, halfColour, swapped});

    struct Case {
        const char* palette;
        int32_t index;
        uint32_t colour;
    };
    // Colours are stored multiplied by their alpha, so red 255 at alpha 128 becomes 0x80. Scaling
    // by 0.5 cuts alpha 127.5 down to 0x7F but rounds colour up: 127.5 gives 0x80 and 1.5 gives 2.
    // With ScaleColor off only the alpha changes. Index 10 of "swapped" takes base colour 50,
    // which is 0x32, and index 11 is not listed and keeps its own.
    const std::vector<Case> cases = {
        {"base", 0, 0},
        {"base", 1, 0xFF010101u},
        {"base", 255, 0xFFFFFFFFu},
        {"solid", 0, 0x80800000u},
        {"solid", 3, 0},
        {"half", 255, 0x7FFFFFFFu},
        {"half", 0, 0},
        {"darker", 255, 0x7F808080u},
        {"darker", 3, 0x7F020202u},
        {"swapped", 10, 0xFF323232u},
        {"swapped", 20, 0xFF282828u},
        {"swapped", 11, 0xFF0B0B0Bu},
    };
    for (const Case& c : cases) EXPECT_EQ(Colour(c.palette, c.index), c.colour) << c.palette << " " << c.index;
    // Palettes are added in the order of the list, and AllowEffects decides whether one is
    // modifiable; "swapped" is the one that turned it off.
    EXPECT_EQ(log, (std::vector<std::string>{"add base modifiable", "add solid modifiable", "add half modifiable",
                                             "add darker modifiable", "add swapped"}));
}

TEST_F(PaletteProviders, FixedRemapPutsItsColourOnTheListedIndicesOrOnAll) {
    // Has no PaletteName, so it is registered under DefaultPaletteName, as the checks below
    // expect.
    auto few = std::make_shared<FixedRemapPaletteConfig>();
    few->BasePalette = "base";
    few->RemapIndexes = {80, 81};
    // The field is a signed 32-bit number, and this value is above its largest positive one. The
    // cast keeps the same bits, so the colour is unchanged.
    few->RemapColor = static_cast<int32_t>(0xFF2040C0u);
    // Lists no indices, which means that the remap covers the whole palette.
    auto all = std::make_shared<FixedRemapPaletteConfig>();
    all->PaletteName = "all";
    all->BasePalette = "base";
    all->RemapColor = static_cast<int32_t>(0xFF2040C0u);
    Show({Base(), few, all});

    const HueRemap remap({80, 200}, ArgbColor(0xFF2040C0u));
    const uint32_t at80 = remap.RemapColour(ArgbColor(0xFF505050u), 80).Argb;
    // Makes sure that the remap really alters this colour. Otherwise the comparisons with at80
    // would also pass for a provider that did nothing.
    EXPECT_NE(at80, 0xFF505050u);
    EXPECT_EQ(Colour(std::string(FixedRemapPaletteConfig::DefaultPaletteName), 80), at80);
    EXPECT_EQ(Colour(std::string(FixedRemapPaletteConfig::DefaultPaletteName), 82), 0xFF525252u);
    EXPECT_EQ(Colour("all", 80), at80);
    EXPECT_EQ(Colour("all", 200), remap.RemapColour(ArgbColor(0xFFC8C8C8u), 200).Argb);
}

TEST_F(PaletteProviders, TheTilesetFilterIgnoresCase) {
    struct Case {
        std::string filter;
        bool built;
    };
    // An empty filter accepts any tileset, and the others are compared with "desert" without
    // regard to case.
    const std::vector<Case> cases = {{"", true}, {"Desert", true}, {"DESERT", true}, {"snow", false}};
    std::vector<std::shared_ptr<ComponentConfig>> configs;
    // Keeps the file configurations under their own type, as PaletteNames cannot be called through
    // the list of plain component configurations.
    std::vector<std::shared_ptr<PaletteFileConfig>> fileConfigs;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string n = std::to_string(i);
        auto grey = Config<GreyRampPaletteConfig>("grey" + n);
        grey->TilesetFilter = cases[i].filter;
        auto solid = Config<SolidColorPaletteConfig>("solid" + n);
        solid->TilesetFilter = cases[i].filter;
        auto file = Config<PaletteFileConfig>("file" + n);
        file->TilesetFilter = cases[i].filter;
        file->FileName = "a.pal";
        auto image = Config<ImageFilePaletteConfig>("image" + n);
        image->TilesetFilter = cases[i].filter;
        image->FileName = "missing.png"; // never read when filtered out
        configs.insert(configs.end(), {grey, solid, file});
        // The image file does not exist, so this provider is added only where the filter rules it
        // out. If the filter were applied after reading, Show would fail.
        if (!cases[i].built) configs.push_back(image);
        fileConfigs.push_back(file);
    }
    // A palette file holds 256 entries of three bytes, hence 768.
    files = {{"a.pal", std::string(768, '\x3F')}};
    Show(configs, "desert");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string n = std::to_string(i);
        for (const char* kind : {"grey", "solid", "file"})
            EXPECT_EQ(Has(kind + n), cases[i].built) << kind << " " << cases[i].filter;
        // PaletteNames has to agree with what was built, so a filtered provider must not announce
        // a name.
        EXPECT_EQ(fileConfigs[i]->PaletteNames("desert").size(), cases[i].built ? 1u : 0u) << cases[i].filter;
    }
}

TEST_F(PaletteProviders, FileProvidersReadThroughTheContentAndStayInsideIt) {
    auto file = Config<PaletteFileConfig>("file");
    file->FileName = "pal/a.pal";
    file->SecondaryIndexes = {4};
    file->ExposedFlag = true;
    auto text = Config<TextPaletteFileConfig>("text");
    text->FileName = "pal/a.txt";
    std::string bytes(768, '\0');
    // Entry 5 starts at byte 15 with its red value. The largest six-bit value, 0x3F, is widened to
    // 0xFF, which gives the 0xFFFF0000 expected below.
    bytes[3 * 5] = 0x3F; // index 5 red, six bits
    files = {{"pal/a.pal", bytes}, {"pal/a.txt", "VELTOR-PALETTE\n1\n256\n1 2 3\n4 5 6\n"}};
    Show({file, text});
    EXPECT_EQ(Colour("file", 0), 0u);
    // Index 4 is listed in SecondaryIndexes and so becomes half-transparent black instead of the
    // file's colour. Index 0 is fully transparent although nothing here sets it.
    EXPECT_EQ(Colour("file", 4), 0x8C000000u);
    EXPECT_EQ(Colour("file", 5), 0xFFFF0000u);
    EXPECT_EQ(file->ExposedPaletteName(), "file");
    // ExposedFlag was not set on this provider, so it offers no name.
    EXPECT_EQ(text->ExposedPaletteName(), std::nullopt);
    EXPECT_EQ(Colour("text", 0), 0u);
    // Text values are used as they stand, without the widening that the binary file needs: 4 5 6
    // becomes 040506. The row for index 0 is read but gives a transparent entry.
    EXPECT_EQ(Colour("text", 1), 0xFF040506u);

    // An absolute path, a climb to a parent folder, the same climb behind a subfolder, a drive
    // path and an empty name all have to end in ContentError.
    for (const char* name : {"/etc/passwd", "../outside.pal", "pal/../../outside.pal", "C:\\x.pal", ""}) {
        file->FileName = name;
        EXPECT_THROW(file->ReadPalette(content->graphics), ContentError) << name;
    }
}

TEST_F(PaletteProviders, TextFileNamesFollowTheirTilesetSets) {
    TextPaletteFileConfig text;
    text.PaletteName = "t";
    EXPECT_EQ(text.PaletteNames("a").size(), 1u);
    // Two empty sets accept any tileset. Once IncludeTilesets has entries, only those are
    // accepted, and ExcludeTilesets wins over it: "b" is in both and is left out, while "c" is in
    // neither and is left out too.
    text.IncludeTilesets = {"a", "b"};
    text.ExcludeTilesets = {"b"};
    EXPECT_EQ(text.PaletteNames("a").size(), 1u);
    EXPECT_EQ(text.PaletteNames("b").size(), 0u);
    EXPECT_EQ(text.PaletteNames("c").size(), 0u);
}

// Makes a PNG with the given number of palette entries, where entry i is i * 0x010203 and opaque,
// so entry 2 is 0xFF020406. With 0 it makes a true-colour image without a palette. The same four
// zero bytes serve both: 2 by 2 pixels of one byte, or a single pixel of four.
std::string IndexedPng(int32_t colours) {
    std::vector<ArgbColor> palette;
    for (int32_t i = 0; i < colours; ++i) palette.emplace_back(0xFF000000u | static_cast<uint32_t>(i * 0x010203));
    return [&] {
        const RawImage image(std::vector<uint8_t>(4, 0),
                             colours > 0 ? RawImageFormat::Indexed8 : RawImageFormat::Rgba32, colours > 0 ? 2 : 1,
                             colours > 0 ? 2 : 1, palette);
        const std::vector<uint8_t> png = image.EncodePng();
        return std::string(png.begin(), png.end());
    }();
}

TEST_F(PaletteProviders, ImagePalettesComeFromTheImagesEmbeddedTables) {
    auto image = Config<ImageFilePaletteConfig>("image");
    image->FileName = "a.png";
    auto embedded = Config<EmbeddedFilePaletteConfig>("embedded");
    embedded->FileName = "a.png";
    embedded->PaletteKey = 7; // no frame table: the file's palette is the default
    files = {{"a.png", IndexedPng(3)}, {"true.png", IndexedPng(0)}};
    Show({image, embedded});
    for (const char* name : {"image", "embedded"}) {
        EXPECT_EQ(Colour(name, 2), 0xFF020406u) << name;
        // The image has three entries, so index 3 is past the end of its table and stays
        // transparent.
        EXPECT_EQ(Colour(name, 3), 0u) << name;
    }

    // The palettes are already built, so the new names matter only to the direct ReadPalette
    // calls. The two providers report an image without a palette by different error types.
    image->FileName = "true.png";
    EXPECT_THROW(image->ReadPalette(content->graphics), MissingImagePaletteError);
    embedded->FileName = "true.png";
    EXPECT_THROW(embedded->ReadPalette(content->graphics), ContentError);
    embedded->FileName = "missing.png";
    EXPECT_THROW(embedded->ReadPalette(content->graphics), ContentError);
}

TEST_F(PaletteProviders, ParticipantProvidersMakeAPalettePerParticipant) {
    auto remap = std::make_shared<ParticipantRemapPaletteConfig>();
    remap->BasePalette = "base";
    remap->RemapIndexes = {80};
    // Builds on the output of the remap provider: "dimAnn" is made from "playerAnn", so
    // BaseNamePrefix has to match the prefix used there.
    auto scaled = std::make_shared<ParticipantScaledPaletteConfig>();
    scaled->BaseNamePrefix = "player";
    scaled->NamePrefix = "dim";
    scaled->ScaleFactor = 0.5f;
    scaled->ScaleColor = false;
    auto swaps = std::make_shared<ParticipantIndexRemapConfig>();
    swaps->NamePrefix = "swap";
    swaps->BasePalette = "base";
    swaps->FromIndexes = {1};
    swaps->ToIndexesByName.Add("Ann", {9});
    // The shifts apply to palettes registered before them.
    std::vector<std::shared_ptr<ComponentConfig>> shifted;
    // Gives the two shift providers something to work on. These palettes are named after prefix
    // and participant, such as "hueAnn" and "tableBob".
    for (const char* prefix : {"hue", "table"}) {
        auto plain = std::make_shared<ParticipantRemapPaletteConfig>();
        plain->NamePrefix = prefix;
        plain->BasePalette = "base";
        shifted.push_back(plain);
    }
    auto hues = std::make_shared<ParticipantHuePaletteConfig>();
    hues->NamePrefix = "hue";
    auto table = std::make_shared<ParticipantHueTableConfig>();
    table->NamePrefix = "table";
    table->HueTable.Add("Bob", {0.1f, 0.2f, 1.5f, 0.3f, 0.4f});
    // The order matters: the base comes first, then the palettes made from it, and the two shift
    // providers last.
    Show({Base(), remap, scaled, swaps, shifted[0], shifted[1], hues, table}, "test-tiles",
         {{"Ann", 0xFFFF0000u}, {"Bob", 0xFF0000FFu}});

    const HueRemap red({80}, ArgbColor(0xFFFF0000u));
    EXPECT_EQ(Colour("playerAnn", 80), red.RemapColour(ArgbColor(0xFF505050u), 80).Argb);
    EXPECT_EQ(Colour("playerAnn", 81), 0xFF515151u);
    EXPECT_NE(Colour("playerBob", 80), Colour("playerAnn", 80));
    // Index 81 is not remapped, so only the halved alpha shows and the grey 0x51 stays.
    EXPECT_EQ(Colour("dimAnn", 81), 0x7F515151u);
    EXPECT_EQ(Colour("swapAnn", 1), 0xFF090909u);
    EXPECT_EQ(Colour("swapBob", 1), 0xFF010101u); // no entry: a copy
    std::vector<std::string> shifts;
    for (const std::string& line : log)
        if (line.rfind("shift", 0) == 0) shifts.push_back(line);
    // Red has hue 0 and blue about 0.667, and the first number logged is 0.330 less: -0.330 and
    // 0.337. The table has an entry for Bob alone, so "tableAnn" is not shifted.
    EXPECT_EQ(shifts, (std::vector<std::string>{"shift hueAnn -0.330 0.075 1.053 0.290 0.370",
                                                "shift hueBob 0.337 0.075 1.053 0.290 0.370",
                                                "shift tableBob 0.100 0.200 1.500 0.300 0.400"}));
}

// Calls RuleSetLoaded on each configuration by itself, so a list of the wrong length is reported
// with the rules instead of when a palette is built.
TEST(PaletteRulesChecks, ListsThatWouldFailWhenDrawnAreRefusedAtLoad) {
    const RuleSetHookOwner owner{"world"};
    const Testing::AnyRuleSet none;
    IndexRemapPaletteConfig pairs;
    pairs.PaletteName = "swapped";
    pairs.FromIndexes = {1, 2};
    pairs.ToIndexes = {3};
    try {
        pairs.RuleSetLoaded(*none, owner);
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        // The message ends with the palette's name, which tells the author of the rules which
        // entry to look at.
        EXPECT_EQ(std::string(e.what()), std::string(IndexRemapPaletteConfig::LengthMismatchText) + "swapped");
    }
    pairs.ToIndexes = {3, 4};
    EXPECT_NO_THROW(pairs.RuleSetLoaded(*none, owner));

    ParticipantIndexRemapConfig byName;
    byName.ToIndexesByName.Add("Ann", std::vector<int32_t>(256, 1));
    EXPECT_NO_THROW(byName.RuleSetLoaded(*none, owner)); // empty FromIndexes: 256
    // With two source indices, Ann's list of 256 no longer matches in length.
    byName.FromIndexes = {1, 2};
    EXPECT_THROW(byName.RuleSetLoaded(*none, owner), ContentError);

    ParticipantHueTableConfig table;
    table.HueTable.Add("Ann", {0, 0, 1, 0, 1});
    EXPECT_NO_THROW(table.RuleSetLoaded(*none, owner));
    // Each row needs five numbers. Ann's row is still correct, so one short row is enough to
    // refuse the table.
    table.HueTable.Add("Bob", {0, 0, 1, 0});
    EXPECT_THROW(table.RuleSetLoaded(*none, owner), ContentError);
}

TEST_F(PaletteProviders, SettingPalettesRebuildOnlyWhenTheColourChanged) {
    // The setting is shared by the whole process, so its value is saved here and put back at the
    // end to keep other tests independent of this one.
    PaletteColourSetting& setting = PaletteColourSetting::Shared();
    const ArgbColor before = setting.Value();
    setting.Set(ArgbColor(0xFFFF0000u));
    auto remap = Config<SettingRemapPaletteConfig>("mine");
    remap->BasePalette = "base";
    remap->RemapIndexes = {80};
    auto hue = Config<SettingHuePaletteConfig>("tint");
    // The grey ramp named "tint" is the palette that the hue provider shifts; that provider makes
    // none of its own.
    Show({Base(), Config<GreyRampPaletteConfig>("tint"), remap, hue});
    SettingColourPalette& component = *renderer->World().WorldEntity()->All<SettingColourPalette>().begin();
    const uint32_t red = Colour("mine", 80);
    // Forgets what Show logged, so that only the work done by later ticks is counted.
    log.clear();

    renderer->TickRender();
    renderer->TickRender();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(component.Builds(), 1);

    setting.Set(ArgbColor(0xFF0000FFu));
    EXPECT_TRUE(log.empty()); // the handler only stores the colour
    // The first tick rebuilds and the second finds the colour unchanged, so two ticks leave one
    // entry per component and raise Builds from 1 to 2.
    renderer->TickRender();
    renderer->TickRender();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "replace mine");
    // Finding the text at position 0 tests for a prefix, so only the hue of the new blue, 0.667 -
    // 0.330, is compared.
    EXPECT_EQ(log[1].rfind("shift tint 0.337", 0), 0u) << log[1];
    EXPECT_EQ(component.Builds(), 2);
    EXPECT_NE(Colour("mine", 80), red);
    setting.Set(before);
}

} // namespace PaletteProviderTests
} // namespace Veltor::Common
