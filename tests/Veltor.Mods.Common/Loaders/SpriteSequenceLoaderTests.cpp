// Sprite sequences as the sequence loader reads them from definition text
// and resolves them over frames a sprite cache loaded. Frames of the test
// files are told apart by their offset: frame i of a file sits at x = i
// (plus 100 per file number where a test uses several files).

#include "Veltor.Mods.Common/Loaders/SpriteSequence.h"
#include "Veltor.Mods.Common/Loaders/SpriteSequenceLoader.h"

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Graphics/TestFrames.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SpriteSequenceLoaderTests {

// A file of `count` 4 x 2 frames, frame i at offset (base + i, 0).
std::string FramesFile(int32_t count, int32_t base = 0) {
    std::string text = "frames\n";
    // The last two numbers are the offset, the only thing that differs between frames.
    // FramesFile(3, 200) gives frames at x = 200, 201 and 202.
    for (int32_t i = 0; i < count; ++i) text += fmt::format("4 2 1 {} 0\n", base + i);
    return text;
}

// A small content set with one sequence file and a ten-frame sprite file. A test adds further
// files first, then calls Load, and only then Get, since the cache does not exist before Load.
struct LoadedSequences {
    LoadedSequences() {
        // The content points at this object's own loader, so the object has to stay where it was
        // built.
        graphics.sequenceLoader = &loader;
        graphics.sequenceFiles = {"sequences.yaml"};
        graphics.files.Set("ten.frames", FramesFile(10));
    }

    // Replaces the definitions and builds a new cache, so a reference from an earlier Load no
    // longer holds. Definition errors surface here, which is why the error tests wrap this call.
    SequenceCache& Load(const std::string& definitions) {
        graphics.files.Set("sequences.yaml", definitions);
        cache = std::make_unique<SequenceCache>(graphics.Files(), graphics, nullptr, nullptr);
        cache->LoadSprites();
        return *cache;
    }

    const SpriteSequence& Get(std::string_view image, std::string_view sequence) const {
        // The cast is to a reference, so a sequence of another type throws std::bad_cast instead
        // of giving a null.
        return dynamic_cast<const SpriteSequence&>(*cache->GetSequence(image, sequence));
    }

    // The file frame (offset x) each frame number shows at a facing.
    std::vector<int32_t> Shown(const SpriteSequence& sequence, TurnAngle facing = TurnAngle::Zero) const {
        std::vector<int32_t> shown;
        // Length counts the played frames, so a reversing sequence lists its way back too.
        for (int32_t f = 0; f < sequence.Length(); ++f)
            shown.push_back(static_cast<int32_t>(sequence.GetSprite(f, facing)->Offset().X));
        return shown;
    }

    Veltor::Testing::TestGraphicsContent graphics;
    SpriteSequenceLoader loader{256, 64};
    // Declared last, so it is destroyed first, while the content and the loader it was built over
    // still exist.
    std::unique_ptr<SequenceCache> cache;
};

// Checks the index arithmetic alone, without files or a cache. A shadowStart of -1 asks for no
// shadows.
TEST(SpriteSequenceFrameIndices, RunsOfEveryFacingThenTheirShadows) {
    struct Case {
        const char* name;
        int32_t start;
        std::optional<int32_t> length;
        int32_t stride, facings;
        std::optional<std::vector<int32_t>> frames;
        bool transpose, reversed;
        int32_t shadowStart;
        std::optional<std::vector<int32_t>> expected;
    };
    // Facing f starts at start + f * stride, so the second run begins at 10 + 6 = 16. Transposed,
    // frame i of facing f is start + i * facings + f, which gives 10, 12, 14, 16 for facing 0 and
    // leaves the stride unused. Shadows repeat the whole pattern from shadowStart. Reversed,
    // facing f takes run (8 - f) % 8. Without a length there is no list, as the file's frame count
    // is not known at this point.
    const std::vector<Case> cases = {
        {"runs", 10, 4, 6, 2, std::nullopt, false, false, -1, std::vector<int32_t>{10, 11, 12, 13, 16, 17, 18, 19}},
        {"transposed", 10, 4, 6, 2, std::nullopt, true, false, -1,
         std::vector<int32_t>{10, 12, 14, 16, 11, 13, 15, 17}},
        {"shadows", 10, 4, 6, 2, std::nullopt, false, false, 50,
         std::vector<int32_t>{10, 11, 12, 13, 16, 17, 18, 19, 50, 51, 52, 53, 56, 57, 58, 59}},
        {"listed frames ignore the start", 7, 3, 3, 1, std::vector<int32_t>{5, 3, 8}, false, false, -1,
         std::vector<int32_t>{5, 3, 8}},
        {"reversed facings", 0, 1, 1, 8, std::nullopt, false, true, -1, std::vector<int32_t>{0, 7, 6, 5, 4, 3, 2, 1}},
        {"every frame", 2, std::nullopt, 1, 1, std::nullopt, false, false, -1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpriteSequence::CalculateFrameIndices(c.start, c.length, c.stride, c.facings, c.frames, c.transpose,
                                                        c.reversed, c.shadowStart),
                  c.expected)
            << c.name;
    // Four frames are asked of a list of two, so the third lookup fails.
    EXPECT_THROW(SpriteSequence::CalculateFrameIndices(0, 4, 4, 1, std::vector<int32_t>{1, 2}, false, false, -1),
                 IndexOutOfRangeError);
}

TEST(SpriteSequenceLoader, SettingsComeFromTheSequenceThenTheImageDefaultsThenBuiltIn) {
    LoadedSequences s;
    // Each level is covered: turning takes its length from Defaults, own overrides length and
    // tick, and bare has no Defaults of its own, so it must not pick up anything from tank.
    s.Load("tank:\n"
           "    Defaults:\n"
           "        Filename: ten.frames\n"
           "        Length: 2\n"
           "        Tick: 80\n"
           "    plain:\n"
           "    turning:\n"
           "        Facings: 2\n"
           "    own:\n"
           "        Length: 3\n"
           "        Start: 4\n"
           "        Tick: 20\n"
           "bare:\n"
           "    idle:\n"
           "        Filename: ten.frames\n");
    // Defaults is not listed as a sequence, and the others keep the order of the text.
    EXPECT_EQ(s.cache->SequenceNames("tank"), (std::vector<std::string>{"plain", "turning", "own"}));

    const SpriteSequence& plain = s.Get("tank", "plain");
    EXPECT_EQ(plain.Length(), 2);
    EXPECT_EQ(plain.Tick(), 80);
    EXPECT_EQ(s.Shown(plain), (std::vector<int32_t>{0, 1}));
    // The stride defaults to the length, also when that comes from the
    // image's defaults: the second facing's run starts two frames on.
    EXPECT_EQ(s.Shown(s.Get("tank", "turning"), TurnAngle(512)), (std::vector<int32_t>{2, 3}));
    // Start 4 with length 3 shows 4, 5 and 6.
    const SpriteSequence& own = s.Get("tank", "own");
    EXPECT_EQ(own.Tick(), 20);
    EXPECT_EQ(s.Shown(own), (std::vector<int32_t>{4, 5, 6}));

    const SpriteSequence& bare = s.Get("bare", "idle");
    EXPECT_EQ(bare.Length(), 1);
    EXPECT_EQ(bare.Facings(), 1);
    // Tank's default of 80 stays with tank.
    EXPECT_EQ(bare.Tick(), 40);
    EXPECT_EQ(bare.ShadowZOffset(), -5);
    EXPECT_EQ(bare.ZOffset(), 0);
    EXPECT_EQ(bare.Scale(), 1.0f);
    EXPECT_EQ(bare.GetShadow(0, TurnAngle::Zero), nullptr);
    EXPECT_EQ(bare.GetSprite(0, TurnAngle::Zero)->BlendMode(), 1);
    EXPECT_EQ(bare.AlphaForFrame(0), 1.0f);
    // The 4 x 2 frame is centred on its offset (0, 0), so its corner is at (-2, -1).
    EXPECT_EQ(bare.Bounds(), IntRect(-2, -1, 4, 2));
}

TEST(SpriteSequenceLoader, DefinitionErrorsNameTheSequenceAndWhereTheSettingIs) {
    struct Case {
        const char* settings;
        const char* mentions;
    };
    // Each entry is indented to sit beside Filename under idle. The second string is what the
    // message must contain: usually the setting's name, for an unreadable value the value itself,
    // and for a length that is too large the limit.
    const std::vector<Case> cases = {
        {"        Facings: 3\n", "Facings"},
        {"        Facings: 0\n", "Facings"},
        {"        Facings: 2048\n", "Facings"},
        {"        Facings: 1025\n", "Facings"},
        {"        Facings: 8\n        InterpolatedFacings: 8\n", "InterpolatedFacings"},
        {"        Length: 0\n", "Length"},
        {"        Length: *\n        Facings: 2\n", "single facing"},
        {"        Alpha: 0.5\n        AlphaFade: true\n", "AlphaFade"},
        {"        Facings: eight\n", "eight"},
        {"        Length: 70000\n", "65536"},
    };
    for (const Case& c : cases) {
        // A new set for each case, so that no state carries over from a load that threw.
        LoadedSequences s;
        try {
            s.Load(std::string("tank:\n    idle:\n        Filename: ten.frames\n") + c.settings);
            // Reached only when the definitions were accepted. Errors of another type are not
            // caught and fail the test as well.
            ADD_FAILURE() << c.settings;
        } catch (const ContentError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("tank.idle"), std::string::npos) << message;
            // The colon after the file name shows that a place within the file follows it.
            EXPECT_NE(message.find("sequences.yaml:"), std::string::npos) << message;
            EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
        }
    }
    // The largest count that is accepted, next to the refused 1025. With the built-in length of 1
    // every facing needs one frame, hence a file of 1024.
    LoadedSequences most;
    most.graphics.files.Set("many.frames", FramesFile(1024));
    most.Load("tank:\n    idle:\n        Filename: many.frames\n        Facings: 1024\n");
    EXPECT_EQ(most.Get("tank", "idle").Facings(), 1024);
}

TEST(SpriteSequenceLoader, ResolvedFramesAlphasAndLengths) {
    LoadedSequences s;
    s.Load("fx:\n"
           "    Defaults:\n"
           "        Filename: ten.frames\n"
           "    rest:\n"
           "        Start: 2\n"
           "        Length: *\n"
           "    bounce:\n"
           "        Length: 4\n"
           "        Reverses: true\n"
           "        Alpha: 0.5\n"
           "    fade:\n"
           "        Length: 5\n"
           "        AlphaFade: true\n"
           "    listed:\n"
           "        Frames: 9, 0, 4\n"
           "        Length: 3\n"
           "    shadowed:\n"
           "        Length: 2\n"
           "        ShadowStart: 6\n"
           "    placed:\n"
           "        Start: 3\n"
           "        Offset: 10, 20, 1\n"
           "        ZRamp: 2\n"
           "        BlendMode: 3\n");
    const SpriteSequence& rest = s.Get("fx", "rest");
    // An open length takes all that is left of the file: 10 frames less the 2 before the start.
    EXPECT_EQ(rest.Length(), 8);
    EXPECT_EQ(s.Shown(rest), (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9}));
    // Frame numbers past the length start the run again.
    EXPECT_EQ(rest.GetSprite(9, TurnAngle::Zero)->Offset().X, 3.0f);

    const SpriteSequence& bounce = s.Get("fx", "bounce");
    // The way back leaves out both end frames, so they are not shown twice in a row when the run
    // repeats: 4 + 2 = 6 frames.
    EXPECT_EQ(s.Shown(bounce), (std::vector<int32_t>{0, 1, 2, 3, 2, 1}));
    // A single alpha value applies to every frame, the way back included.
    for (int32_t f = 0; f < 6; ++f) EXPECT_EQ(bounce.AlphaForFrame(f), 0.5f) << f;

    const SpriteSequence& fade = s.Get("fx", "fade");
    std::vector<float> alphas;
    for (int32_t f = 0; f < 5; ++f) alphas.push_back(fade.AlphaForFrame(f));
    // The fade is even from 1 to 0, so frame f of 5 has 1 - f / 4. These values are exact in
    // binary, which allows comparing them with EXPECT_EQ.
    EXPECT_EQ(alphas, (std::vector<float>{1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));

    EXPECT_EQ(s.Shown(s.Get("fx", "listed")), (std::vector<int32_t>{9, 0, 4}));
    const SpriteSequence& shadowed = s.Get("fx", "shadowed");
    // Shadow frames run alongside the sprites: frame 1 has its shadow at 6 + 1 = 7.
    EXPECT_EQ(shadowed.GetShadow(1, TurnAngle::Zero)->Offset().X, 7.0f);
    // The box takes in the shadows. Sprites at 0 and 1 and shadows at 6 and 7, each 2 wide to
    // either side, span -2 to 9, a width of 11.
    EXPECT_EQ(shadowed.Bounds(), IntRect(-2, -1, 11, 2));
    // The sequence's offset moves the file's own; the depth follows y along
    // the ramp.
    const SpriteFrame& placed = *s.Get("fx", "placed").GetSprite(0, TurnAngle::Zero);
    // 3 from the file's frame plus 10 from the sequence.
    EXPECT_EQ(placed.Offset().X, 13.0f);
    EXPECT_EQ(placed.Offset().Y, 20.0f);
    // 1 from the sequence's offset plus the ramp of 2 times the y of 20.
    EXPECT_EQ(placed.Offset().Z, 41.0f);
    EXPECT_EQ(placed.BlendMode(), 3);
    EXPECT_EQ(placed.DepthRamp(), 2.0f);

    // Two alphas for three frames: a list has to match the length, and only a single value is
    // spread.
    LoadedSequences wrongAlpha;
    EXPECT_THROW(wrongAlpha.Load("fx:\n    a:\n        Filename: ten.frames\n        Length: 3\n"
                                 "        Alpha: 1, 0.5\n"),
                 ContentError);
    // Frames 8 to 11 are wanted from a file that ends at 9.
    LoadedSequences pastTheFile;
    EXPECT_THROW(pastTheFile.Load("fx:\n    a:\n        Filename: ten.frames\n        Start: 8\n        Length: 4\n"),
                 Error);
}

TEST(SpriteSequenceLoader, CombinedAndPatternedFrameSources) {
    LoadedSequences s;
    // A base of 200 tells this file's frames from those of ten.frames.
    s.graphics.files.Set("two.frames", FramesFile(3, 200));
    s.Load("unit:\n"
           "    Defaults:\n"
           "        Filename: ten.frames\n"
           "        Combine:\n"
           "            ignored:\n"
           "                Filename: two.frames\n"
           "    plain:\n"
           "    joined:\n"
           "        Length: 3\n"
           "        FlipX: true\n"
           "        Combine:\n"
           "            first:\n"
           "                Filename: ten.frames\n"
           "                Start: 5\n"
           "                Length: 2\n"
           "                FlipX: true\n"
           "            second:\n"
           "                Filename: two.frames\n"
           "                Frames: 2\n");
    // A combine entry among the image's defaults is no source.
    EXPECT_EQ(s.Shown(s.Get("unit", "plain")), (std::vector<int32_t>{0}));

    // Combined sources are joined in order: two frames from the first and one from the second fill
    // the length of 3. They stand in for the default file.
    const SpriteSequence& joined = s.Get("unit", "joined");
    // Mirroring negates the offset as well, so frame 202 shows at -202, while the first two are
    // flipped twice and keep 5 and 6.
    EXPECT_EQ(s.Shown(joined), (std::vector<int32_t>{5, 6, -202}));
    // Both flip: the first file's frames come out unmirrored; the second's
    // are mirrored by the sequence alone.
    EXPECT_GT(joined.GetSprite(0, TurnAngle::Zero)->Bounds().Width, 0);
    // A mirrored frame is marked by a negative width, so code that joins bounds cannot take X as
    // the left edge.
    EXPECT_LT(joined.GetSprite(2, TurnAngle::Zero)->Bounds().Width, 0);
    // The box must reach the mirrored frame around -202 on the left and frame 6, which ends at 6 +
    // 2 = 8, on the right.
    EXPECT_LE(joined.Bounds().X, -200);
    EXPECT_GE(joined.Bounds().X + joined.Bounds().Width, 8);
}

TEST(SpriteSequenceLoader, FilePatternsReserveOneFramePerNumberedFile) {
    LoadedSequences s;
    // Every file holds two frames, at 100 * i and 100 * i + 1, so a source that took more than the
    // first would show up in the result.
    for (int32_t i = 1; i <= 3; ++i) s.graphics.files.Set(fmt::format("smoke{:02}.frames", i), FramesFile(2, 100 * i));
    // Start and Count are indented below the pattern and belong to it, not to the sequence. They
    // number the files 1 to 3, which D2 pads to 01, 02 and 03.
    s.Load("smoke:\n"
           "    puff:\n"
           "        Length: 3\n"
           "        FilenamePattern: smoke{0:D2}.frames\n"
           "            Start: 1\n"
           "            Count: 3\n");
    EXPECT_EQ(s.Shown(s.Get("smoke", "puff")), (std::vector<int32_t>{100, 200, 300}));
}

TEST(SpriteSequenceLoader, FacingsPickTheNearestStoredRunAndInterpolatedOnesTurnIt) {
    LoadedSequences s;
    s.graphics.files.Set("many.frames", FramesFile(32));
    s.Load("turret:\n"
           "    Defaults:\n"
           "        Filename: many.frames\n"
           "    aim:\n"
           "        Facings: 32\n"
           "    turned:\n"
           "        Facings: 4\n"
           "        InterpolatedFacings: 16\n");
    const SpriteSequence& aim = s.Get("turret", "aim");
    // A full turn is 1024 and 32 facings are 32 apart, so each run covers 16 to either side:
    // (angle + 16) / 32. Angle 47 gives 1 and 48 gives 2. From 1008 on the result would be 32,
    // which wraps round to facing 0.
    const std::vector<std::pair<int32_t, int32_t>> facings = {{0, 0},  {15, 0},    {16, 1},   {47, 1},
                                                              {48, 2}, {1007, 31}, {1008, 0}, {1023, 0}};
    for (const auto& [angle, index] : facings) {
        EXPECT_EQ(aim.GetFacingFrameOffset(TurnAngle(angle)), index) << angle;
        EXPECT_EQ(aim.GetSprite(0, TurnAngle(angle))->Offset().X, static_cast<float>(index)) << angle;
    }
    const SpriteSequence& turned = s.Get("turret", "turned");
    // The sequence reports the interpolated count, not the four stored runs.
    EXPECT_EQ(turned.Facings(), 16);
    // 64 is one step of the 16 facings, but stored runs are 256 apart. The nearest is run 0, and
    // the whole 64 is left over as rotation.
    const auto [sprite, rotation] = turned.GetSpriteAndRotation(0, TurnAngle(64));
    EXPECT_EQ(sprite->Offset().X, 0.0f);
    EXPECT_EQ(rotation, TurnAngle(64));
}

TEST(SpriteSequenceLoader, UnknownImagesAndSequencesAreNamed) {
    LoadedSequences s;
    SequenceCache& cache = s.Load("tank:\n    idle:\n        Filename: ten.frames\n");
    // Asking for a missing sequence throws, whether the image or the sequence is unknown.
    // HasSequence answers the same question without an error.
    try {
        cache.GetSequence("tank", "drive");
        ADD_FAILURE();
    } catch (const InvalidOperationError& error) {
        EXPECT_NE(std::string(error.what()).find("'tank' has no sequence 'drive'"), std::string::npos);
    }
    EXPECT_THROW(cache.GetSequence("truck", "idle"), InvalidOperationError);
    EXPECT_FALSE(cache.HasSequence("tank", "drive"));
}

} // namespace SpriteSequenceLoaderTests
} // namespace Veltor::Common
