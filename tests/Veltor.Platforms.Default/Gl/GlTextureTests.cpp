/*
 * Checks textures made by GlDevice::CreateTexture: uploads, read-back, size rules, filters,
 * copying, disposal and the thread rule. Pixels are four bytes each, and most tests compare either
 * the bytes from GetData or the calls a RecordingGl saw. Several also check Size(), because the
 * size the texture records decides how much is read back and shows whether a refused call changed
 * anything.
 */
#include "GlTestDevice.h"
#include "RecordingGl.h"

#include "Veltor.Platforms.Default/Gl/GlEntryPoints.h"
#include "Veltor.Platforms.Default/Gl/GlTexture.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <thread>

namespace Veltor::Platforms {
namespace GlTextureTests {

using Testing::GlTestDevice;
using Testing::GlTestVariant;
using Testing::RecordingGl;

class GlTextureTest : public ::testing::TestWithParam<GlTestVariant> {
protected:
    GlTestDevice gl{GetParam()};
};

// Returns count copies of one pixel, so a 2 x 2 texture needs a count of 4.
std::vector<uint8_t> RepeatedPixel(std::vector<uint8_t> pixel, int32_t count) {
    std::vector<uint8_t> bytes;
    for (int32_t i = 0; i < count; ++i) bytes.insert(bytes.end(), pixel.begin(), pixel.end());
    return bytes;
}

TEST_P(GlTextureTest, UploadReadsBackUnchanged) {
    std::shared_ptr<TextureApi> texture = gl.Device().CreateTexture();
    std::vector<uint8_t> pixels = RepeatedPixel({1, 2, 3, 4}, 4);
    texture->SetData(pixels, 2, 2);
    EXPECT_EQ(texture->Size(), Int2Pair(2, 2));
    EXPECT_EQ(texture->GetData(), pixels);

    // Distinct pixels keep their rows and channels too.
    std::vector<uint8_t> mixed = {10, 20, 30, 255, 40, 50, 60, 128, 70, 80, 90, 0, 1, 2, 3, 4};
    texture->SetData(mixed, 2, 2);
    EXPECT_EQ(texture->GetData(), mixed);
    texture->Dispose();
}

TEST_P(GlTextureTest, SizesMustBeZeroOrPowersOfTwo) {
    std::shared_ptr<TextureApi> texture = gl.Device().CreateTexture();
    // 96 bytes are enough for the largest size tried, 4 x 6, so the errors come from the sizes and
    // not from a short array.
    std::vector<uint8_t> pixels(4 * 6 * 4, 7);
    EXPECT_THROW(texture->SetData(pixels, 3, 4), ArgumentError);
    EXPECT_THROW(texture->SetData(pixels, 4, 6), ArgumentError);
    EXPECT_THROW(texture->SetEmpty(-2, 4), ArgumentError);
    EXPECT_THROW(texture->CopyFromReadBuffer(IntRect(0, 0, 3, 4)), ArgumentError);
    // The refused calls must not have recorded their sizes.
    EXPECT_EQ(texture->Size(), Int2Pair(0, 0));
    texture->SetEmpty(0, 0);
    // 1 counts as a power of two, and the sides need not be equal.
    texture->SetEmpty(8, 1);
    EXPECT_EQ(texture->Size(), Int2Pair(8, 1));
    texture->Dispose();
}

TEST_P(GlTextureTest, ShortArraysRaiseBeforeGlReadsThem) {
    std::shared_ptr<TextureApi> texture = gl.Device().CreateTexture();
    RecordingGl recording;
    // A 2 x 2 upload needs 16 values; 15 is the longest array that is still too short.
    std::vector<uint8_t> shortPixels(2 * 2 * 4 - 1, 1);
    EXPECT_THROW(texture->SetData(shortPixels, 2, 2), ArgumentError);
    std::vector<float> shortFloats(2 * 2 * 4 - 1, 0.5f);
    EXPECT_THROW(texture->SetFloatData(shortFloats, 2, 2), ArgumentError);
    EXPECT_EQ(texture->Size(), Int2Pair(0, 0));
    EXPECT_TRUE(recording.Calls().empty()) << recording.CallTexts().front();

    // An empty array keeps its index error, after the size was recorded.
    EXPECT_THROW(texture->SetData({}, 4, 4), IndexOutOfRangeError);
    EXPECT_THROW(texture->SetFloatData({}, 4, 4), IndexOutOfRangeError);
    // Unlike the short arrays, which left the size at 0 x 0, the empty ones get as far as
    // recording 4 x 4, though still without a GL call.
    EXPECT_EQ(texture->Size(), Int2Pair(4, 4));
    EXPECT_TRUE(recording.Calls().empty());
    texture->Dispose();
}

TEST_P(GlTextureTest, GetDataOfAnEmptyTextureRaisesBeforeAnyGlCall) {
    std::shared_ptr<TextureApi> texture = gl.Device().CreateTexture();
    // Read-back may go through a framebuffer, so the binding is compared before and after to show
    // that the failed call left it alone.
    GLint before = -1;
    GlEntryPoints::Gl.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
    {
        RecordingGl recording;
        EXPECT_THROW(texture->GetData(), IndexOutOfRangeError);
        EXPECT_TRUE(recording.Calls().empty());
    }
    GLint after = -1;
    GlEntryPoints::Gl.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
    EXPECT_EQ(after, before);
    texture->Dispose();
}

TEST_P(GlTextureTest, FloatDataUploads) {
    std::shared_ptr<TextureApi> texture = gl.Device().CreateTexture();
    std::vector<float> texels(4 * 2 * 4, 0.25f);
    RecordingGl recording;
    texture->SetFloatData(texels, 4, 2);
    EXPECT_EQ(texture->Size(), Int2Pair(4, 2));
    // The texels go in as 32-bit floats (5126 is GL_FLOAT) and are stored as half floats, a
    // conversion left to the driver.
    EXPECT_EQ(recording.CallsTo("glTexImage2D"),
              std::vector<std::string>{fmt::format("glTexImage2D(3553, 0, {}, 4, 2, 0, 6408, 5126, ptr)", GL_RGBA16F)});
    texture->Dispose();
}

TEST_P(GlTextureTest, FilterChangesRebindAndRepeatsDoNothing) {
    std::shared_ptr<TextureApi> texture = gl.Device().CreateTexture();
    RecordingGl recording;
    // Nearest is already the filter of a new texture, so setting it again must reach GL with no
    // call at all.
    texture->SetSamplingFilter(TextureFilter::Nearest);
    EXPECT_TRUE(recording.Calls().empty());
    texture->SetSamplingFilter(TextureFilter::Linear);
    EXPECT_EQ(recording.CallsTo("glBindTexture"),
              std::vector<std::string>{fmt::format("glBindTexture(3553, {})", texture->GlName())});
    // The first parameter set is the magnification filter, to linear; the first float one is the
    // horizontal wrap mode, to clamp to edge.
    EXPECT_EQ(recording.CallsTo("glTexParameteri").front(), "glTexParameteri(3553, 10240, 9729)");
    EXPECT_EQ(recording.CallsTo("glTexParameterf").front(), "glTexParameterf(3553, 10242, 33071)");
    EXPECT_EQ(texture->SamplingFilter(), TextureFilter::Linear);
    texture->Dispose();
}

// Read-back then still takes the recorded size, and never writes past it
// (desktop GL's whole-level read of the larger copy would).
TEST_P(GlTextureTest, CopyFromTheReadBufferKeepsTheRecordedSize) {
    std::shared_ptr<TextureApi> texture = gl.Device().CreateTexture();
    texture->SetData(RepeatedPixel({9, 9, 9, 9}, 4), 2, 2);
    gl.Device().Clear();
    // Copies 4 x 4 texels over a texture recorded as 2 x 2. The size stays 2 x 2, so GetData
    // returns 16 bytes, not 64, and they hold the opaque black of the clear.
    texture->CopyFromReadBuffer(IntRect(0, 0, 4, 4));
    EXPECT_EQ(texture->Size(), Int2Pair(2, 2));
    EXPECT_EQ(texture->GetData(), RepeatedPixel({0, 0, 0, 255}, 4));
    texture->Dispose();
}

TEST_P(GlTextureTest, DisposeDeletesOnce) {
    std::shared_ptr<TextureApi> texture = gl.Device().CreateTexture();
    RecordingGl recording;
    texture->Dispose();
    texture->Dispose();
    EXPECT_TRUE(texture->IsDisposed());
    EXPECT_EQ(recording.CallsTo("glDeleteTextures").size(), 1u);
}

TEST_P(GlTextureTest, OtherThreadsAreRefused) {
    std::shared_ptr<TextureApi> texture = gl.Device().CreateTexture();
    std::string error;
    // The error is caught inside the thread, since an exception leaving a thread's function ends
    // the process. Joining at once makes it safe to read the string afterwards.
    std::thread([&] {
        try {
            texture->SetEmpty(2, 2);
        } catch (const InvalidOperationError& e) {
            error = e.what();
        }
    }).join();
    EXPECT_FALSE(error.empty());
    // The refused call must not have recorded its 2 x 2 size.
    EXPECT_EQ(texture->Size(), Int2Pair(0, 0));
    texture->Dispose();
}

INSTANTIATE_TEST_SUITE_P(Profiles, GlTextureTest,
                         ::testing::Values(GlTestVariant::Es3, GlTestVariant::Es3WithoutBgraReadback,
                                           GlTestVariant::DesktopCore),
                         [](const auto& info) { return Testing::VariantName(info.param); });

// Guards the variant list above: if the driver's ES 3 didn't offer BGRA read-back, Es3 and
// Es3WithoutBgraReadback would test the same path.
TEST(GlTextureProfiles, MesaEs3OffersBgraReadback) {
    GlTestDevice gl(GlTestVariant::Es3);
    EXPECT_NE(GlEntryPoints::Capabilities & GlCapabilities::BgraReadback, 0);
}

} // namespace GlTextureTests
} // namespace Veltor::Platforms
