/*
 * Covers the path of a voxel model from bytes to drawable data: the matrix helpers, the two file
 * formats, and the loader that pairs them and puts their sections on a sheet. The tiny models have
 * predictable voxels and translations, so expected values can be worked out by hand. The loader
 * tests write files into a memory file system before asking for a model, and check caching, failed
 * loads and the rebuilding of the sheet.
 */
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Tesk/Formats/VoxelModelFile.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelMatrix.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModel.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModelLoader.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "TinyVoxelModels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Tesk {
namespace VoxelModelTests {

using namespace Testing;

// Compares with a small tolerance, since inverses and rotations are not exact in floating point.
void ExpectMatrixNear(const ModelMatrix& actual, const ModelMatrix& expected) {
    for (std::size_t i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "element " << i;
}

TEST(ModelMatrixTest, ColumnMajorProductsTranslationsAndInverses) {
    // Column-major: the translation sits in elements 12 .. 14.
    const ModelMatrix move = MatrixTranslation(1, 2, 3);
    EXPECT_EQ(move[12], 1);
    EXPECT_EQ(move[14], 3);
    const ModelVector moved = MatrixTransformVector(move, {1, 1, 1, 1});
    EXPECT_EQ(moved, (ModelVector{2, 3, 4, 1}));
    // The right operand is applied first: scale, then move.
    const ModelMatrix both = MatrixMultiply(move, MatrixScale(2, 2, 2));
    // The point (1, 1, 1) is doubled to (2, 2, 2) and then moved by (1, 2, 3) to (3, 4, 5). The
    // other order would give (4, 6, 8).
    EXPECT_EQ(MatrixTransformVector(both, {1, 1, 1, 1}), (ModelVector{3, 4, 5, 1}));
    const std::optional<ModelMatrix> inverse = MatrixInvert(both);
    ASSERT_TRUE(inverse.has_value());
    ExpectMatrixNear(MatrixMultiply(*inverse, both), MatrixIdentity());
    // A zero scale along one axis has no inverse, and the helper says so with an empty optional.
    EXPECT_FALSE(MatrixInvert(MatrixScale(1, 0, 1)).has_value());
    EXPECT_EQ(MatrixDivideByW({2, 4, 6, 2}), (ModelVector{1, 2, 3, 1}));
}

TEST(ModelMatrixTest, RotationsBecomeUnitScaleMatricesThatTurnAsOffsetsDo) {
    ExpectMatrixNear(MatrixFromRotation(IntRotation::Zero.AsMatrix()), MatrixIdentity());
    // A model part turns the way its offsets (a turret's pivot, a barrel's
    // kick) turn with the same rotation, or the two part ways.
    for (const IntRotation& rotation : {IntRotation::FromYaw(TurnAngle(256)), IntRotation::FromYaw(TurnAngle(100)),
                                        IntRotation(TurnAngle(30), TurnAngle(-200), TurnAngle(700))}) {
        SCOPED_TRACE(rotation.ToString());
        const ModelMatrix m = MatrixFromRotation(rotation.AsMatrix());
        for (const Int3Offset v : {Int3Offset(1024, 0, 0), Int3Offset(0, 1024, 0), Int3Offset(0, 0, 1024)}) {
            // The same turn by the integer path. Its results are whole numbers, so the two agree
            // only to within a couple of units.
            const Int3Offset turned = v.Rotate(rotation);
            const ModelVector t = MatrixTransformVector(
                m, {static_cast<float>(v.X), static_cast<float>(v.Y), static_cast<float>(v.Z), 0});
            EXPECT_NEAR(t[0], static_cast<float>(turned.X), 2.0f);
            EXPECT_NEAR(t[1], static_cast<float>(turned.Y), 2.0f);
            EXPECT_NEAR(t[2], static_cast<float>(turned.Z), 2.0f);
            // The length must stay 1024. A tolerance of 4 * 1024 on the square allows about 2
            // units on the length itself, as 2 * 1024 * 2 = 4096.
            EXPECT_NEAR(t[0] * t[0] + t[1] * t[1] + t[2] * t[2], 1024.0f * 1024.0f, 1024.0f * 4);
        }
    }
}

TEST(VoxelModelFileTest, ModelsAndTransformsReadBackAsWritten) {
    const VoxelModelFile model = TinyModel(2);
    MemoryStream modelBytes(MemoryStreamOf(Bytes(model)));
    const VoxelModelFile read = VoxelModelFile::Read(modelBytes);
    ASSERT_EQ(read.Sections.size(), 2u);
    EXPECT_EQ(read.Sections[1].Colours, model.Sections[1].Colours);
    EXPECT_EQ(read.Sections[0].Normals, model.Sections[0].Normals);
    // The last of the eight voxels: index 7, and colours count from 1.
    EXPECT_EQ(read.Sections[0].ColourAt(1, 1, 1), 8);

    MemoryStream transformBytes(MemoryStreamOf(Bytes(TinyTransforms(2, 3))));
    const VoxelTransformsFile transforms = VoxelTransformsFile::Read(transformBytes);
    EXPECT_EQ(transforms.FrameCount, 3);
    // Section 1 of frame 2. The translation holds the section number in x and the frame number in
    // y, so mixing up the two indices would show.
    EXPECT_EQ(transforms.At(1, 2), MatrixTranslation(1, 2, 0));
}

TEST(VoxelModelFileTest, BrokenFilesAreDataOrEndOfStreamErrors) {
    const std::string good = Bytes(TinyModel(1));
    struct Case {
        const char* what;
        std::string bytes;
        bool endOfStream;
    };
    // Wrong contents are data errors, while bytes that run out are end of stream errors. Literals
    // with zero bytes inside are given their length, or the string would stop at the first zero.
    // The wrong magic is put before an otherwise good body, so nothing else can be the cause, and
    // three bytes of a correct magic count as cut short, not as wrong.
    const std::vector<Case> cases = {
        {"wrong magic", "VXM2" + good.substr(4), false},
        {"no sections", std::string("VXM1\0", 5), false},
        {"too many sections", "VXM1\x41", false},
        {"zero edge", std::string("VXM1\x01\x02\x00\x02", 8), false},
        {"edge over the limit", "VXM1\x01\x41\x01\x01", false},
        {"cut in the voxels", good.substr(0, good.size() - 1), true},
        {"cut in the header", "VXM", true},
    };
    for (const Case& c : cases) {
        MemoryStream stream(MemoryStreamOf(c.bytes));
        if (c.endOfStream)
            EXPECT_THROW(VoxelModelFile::Read(stream), EndOfStreamError) << c.what;
        else
            EXPECT_THROW(VoxelModelFile::Read(stream), InvalidDataError) << c.what;
    }
    // A transforms header that promises more matrices than follow is refused
    // before room is made for them.
    MemoryStream transforms(MemoryStreamOf(std::string("VXT1\x40\x00\x04", 7)));
    EXPECT_THROW(VoxelTransformsFile::Read(transforms), EndOfStreamError);
    MemoryStream noFrames(MemoryStreamOf(std::string("VXT1\x01\x00\x00", 7)));
    // No frames at all is a data error although the stream also ends here, so the count is checked
    // before matrices are read.
    EXPECT_THROW(VoxelTransformsFile::Read(noFrames), InvalidDataError);
}

struct VoxelModelLoaderTest : ::testing::Test {
    // Writes both files under one name, with the same number of sections in each, as the loader
    // demands of a pair.
    void Add(const std::string& name, int32_t sections, int32_t frames, int32_t edge = 2) {
        files.Set(name + ".vxm", Bytes(TinyModel(sections, edge)));
        files.Set(name + ".vxt", Bytes(TinyTransforms(sections, frames)));
    }
    Veltor::Testing::MemoryFileSystem files;
};

TEST_F(VoxelModelLoaderTest, ModelsAreCachedByTheirPairOfNames) {
    Add("tank", 2, 2);
    Add("turret", 1, 1);
    // Only transforms and no model of that name, so they can be used only together with another
    // model's voxels.
    files.Set("tank-alt.vxt", Bytes(TinyTransforms(2, 4)));
    VoxelModelLoader loader(files);
    const auto tank = loader.GetModel("tank", "tank");
    EXPECT_EQ(loader.GetModel("tank", "tank"), tank);
    const auto other = loader.GetModel("tank", "tank-alt");
    EXPECT_NE(other, tank);
    EXPECT_EQ(other->FrameCount(), 4);
    // The turret files were never asked for, so only the two tank pairs count.
    EXPECT_EQ(loader.ModelCount(), 2u);
    EXPECT_EQ(tank->SectionCount(), 2);
    // Each 2 x 2 x 2 section: two slices of six vertices, on the loader's sheet.
    EXPECT_EQ(tank->RenderData(1).VertexCount, 12);
    // Section 1 starts right after the 12 vertices of section 0.
    EXPECT_EQ(tank->RenderData(1).VertexStart, 12);
    EXPECT_EQ(tank->RenderData(0).RenderSheet, loader.Builder().Current());
    // Two models of two sections with 12 vertices each. The second pair gets its own vertices
    // although it has the same voxels.
    EXPECT_EQ(loader.Vertices().size(), 48u);
    // Frames wrap around the transforms' frame count.
    EXPECT_EQ(tank->SectionTransform(1, 3), MatrixTranslation(1, 1, 0));
    // Unlike frames, sections do not wrap: with two sections, index 2 is out of range.
    EXPECT_THROW(tank->SectionTransform(2, 0), ArgumentOutOfRangeError);
}

TEST_F(VoxelModelLoaderTest, FailedLoadsKeepNothing) {
    Add("tank", 2, 1);
    files.Set("one.vxt", Bytes(TinyTransforms(1, 1)));
    files.Set("broken.vxm", "VXM9");
    VoxelModelLoader loader(files);
    // Both files are sound by themselves, but two sections do not match transforms for one.
    EXPECT_THROW(loader.GetModel("tank", "one"), InvalidDataError);
    EXPECT_THROW(loader.GetModel("broken", "one"), InvalidDataError);
    EXPECT_THROW(loader.GetModel("missing", "one"), Error);
    EXPECT_EQ(loader.ModelCount(), 0u);
    // Nothing of a failed load may stay behind, neither a cached model nor vertices.
    EXPECT_TRUE(loader.Vertices().empty());
}

TEST_F(VoxelModelLoaderTest, ALargeModelWaitsForTheSheetToBeRebuilt) {
    Add("small", 1, 1);
    Add("large", 1, 1, 20);
    // A sheet of 16 is too small for a section with an edge of 20.
    VoxelModelLoader loader(files, 16);
    const auto small = loader.GetModel("small", "small");
    const auto large = loader.GetModel("large", "large");
    EXPECT_EQ(loader.SheetSize(), 16);
    EXPECT_EQ(loader.WantedSheetSize(), 32);
    // The model is handed out all the same, with nothing to draw until there is room for it.
    EXPECT_EQ(large->RenderData(0).VertexCount, 0);
    // Takes over the wanted size and lays out all loaded models again. The pointers fetched
    // earlier stay good and show the new data, so render data read before this call must be read
    // again.
    loader.ResetSheet();
    EXPECT_EQ(loader.SheetSize(), 32);
    // One slice of six vertices for each step of the edge: 20 * 6 = 120, as 2 * 6 = 12 for the
    // small one.
    EXPECT_EQ(large->RenderData(0).VertexCount, 120);
    EXPECT_EQ(small->RenderData(0).VertexCount, 12);
    EXPECT_EQ(small->RenderData(0).RenderSheet, loader.Builder().Sheets().front());
    loader.Dispose();
    loader.Dispose();
    // Even a pair that was loaded before is refused once the loader is disposed.
    EXPECT_THROW(loader.GetModel("small", "small"), ObjectDisposedError);
}

} // namespace VoxelModelTests
} // namespace Veltor::Tesk
