/*
 * Exercises frame buffers made by GlDevice::CreateFrameBuffer in two ways: by reading back the
 * pixels of their texture, and by comparing the GL calls that a RecordingGl saw while it was
 * alive. The fixture owns a GlTestDevice, whose drawable is 64 x 32, and the test parameter picks
 * its GL variant. Where a RecordingGl is made decides what is checked: before CreateFrameBuffer it
 * also sees the set-up calls, after it just the calls under test. Expected call texts hold GL
 * constants as decimal numbers.
 */
#include "GlTestDevice.h"
#include "RecordingGl.h"

#include "Veltor.Platforms.Default/Gl/DrawableQueries.h"
#include "Veltor.Platforms.Default/Gl/GlEntryPoints.h"
#include "Veltor.Platforms.Default/Gl/GlFrameBuffer.h"
#include "Veltor.Game/Platform/TextureApi.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/CapturedLog.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace Veltor::Platforms {
namespace GlFrameBufferTests {

using Testing::GlTestDevice;
using Testing::GlTestVariant;
using Testing::RecordingGl;

std::array<GLint, 4> Viewport() { return GlFrameBuffer::GetViewport(); }

// Starts at -1, which is no framebuffer name, so a query that wrote nothing can't pass for a real
// binding.
GLint BoundFramebuffer() {
    GLint bound = -1;
    GlEntryPoints::Gl.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return bound;
}

class GlFrameBufferTest : public ::testing::TestWithParam<GlTestVariant> {
protected:
    // GoogleTest builds a new fixture object for each test, so each one starts with its own
    // window, device and reset entry-point table.
    GlTestDevice gl{GetParam()};
};

TEST_P(GlFrameBufferTest, BindClearsToTheClearColour) {
    std::unique_ptr<FrameBufferApi> target =
        gl.Device().CreateFrameBuffer({512, 256}, ArgbColor::FromArgb(255, 255, 0, 0));
    // Nothing is drawn between the two calls, so the pixels read back come from the clear that
    // Bind does.
    target->Bind();
    target->Unbind();
    std::vector<uint8_t> pixels = target->Texture()->GetData();
    ASSERT_EQ(pixels.size(), 512u * 256u * 4u);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // The colour is given as alpha, red, green, blue (255, 255, 0, 0), while read-back is in
        // blue, green, red, alpha order, so opaque red arrives as 0, 0, 255, 255.
        ASSERT_EQ(std::vector<uint8_t>(pixels.begin() + i, pixels.begin() + i + 4),
                  (std::vector<uint8_t>{0, 0, 255, 255}))
            << "texel " << i / 4;
    }
    target->Dispose();
}

// Bind clears the colour, and the depth only while depth testing is on;
// BindUncleared keeps the pixels drawn before.
TEST_P(GlFrameBufferTest, BindClearsTheColourAndBindUnclearedKeepsIt) {
    const GlFunctions& g = GlEntryPoints::Gl;
    std::unique_ptr<FrameBufferApi> target =
        gl.Device().CreateFrameBuffer({16, 8}, ArgbColor::FromArgb(255, 0, 0, 255));
    {
        RecordingGl recording;
        target->Bind();
        EXPECT_EQ(recording.CallsTo("glClear"), std::vector<std::string>{"glClear(16384)"});
    }
    // Paints green over the blue clear colour while the target is still bound. If BindUncleared
    // did clear, the first texel would read back as blue (255, 0, 0, 255) and not as green (0,
    // 255, 0, 255).
    g.glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    g.glClear(GL_COLOR_BUFFER_BIT);
    target->Unbind();
    {
        RecordingGl recording;
        target->BindUncleared();
        EXPECT_TRUE(recording.CallsTo("glClear").empty());
        EXPECT_EQ(Viewport(), (std::array<GLint, 4>{0, 0, 16, 8}));
    }
    target->Unbind();
    std::vector<uint8_t> pixels = target->Texture()->GetData();
    ASSERT_EQ(pixels.size(), 16u * 8u * 4u);
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), (std::vector<uint8_t>{0, 255, 0, 255}));

    g.glEnable(GL_DEPTH_TEST);
    {
        RecordingGl recording;
        target->Bind();
        // 16640 is 16384 (the colour bit) plus 256 (the depth bit): one glClear call covers both
        // buffers.
        EXPECT_EQ(recording.CallsTo("glClear"), std::vector<std::string>{"glClear(16640)"});
    }
    g.glDisable(GL_DEPTH_TEST);
    target->Unbind();
    target->Dispose();
}

TEST_P(GlFrameBufferTest, SizesOtherThanPowersOfTwoRaiseBeforeAnyGlCall) {
    RecordingGl recording;
    // One bad side is enough: 500 fails as the width here, and 3 as the height below, each beside
    // a valid 256.
    EXPECT_THROW(gl.Device().CreateFrameBuffer({500, 256}), ArgumentError);
    EXPECT_THROW(gl.Device().CreateFrameBuffer({256, 3}, ArgbColor(0)), ArgumentError);
    // The streamed text is evaluated just when the check fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(recording.Calls().empty()) << recording.CallTexts().front();
}

TEST_P(GlFrameBufferTest, UnbindBindsTheDrawablesNameNeverZero) {
    GLuint drawable = 0;
    GlEntryPoints::Gl.glGenFramebuffers(1, &drawable);
    // A generated name is never 0, so the checks below can tell the drawable's framebuffer from
    // GL's default one.
    SetDrawableFramebufferName(drawable);
    std::unique_ptr<FrameBufferApi> target = gl.Device().CreateFrameBuffer({16, 16});
    // Creating a target must also leave the drawable bound, before any Bind or Unbind.
    EXPECT_EQ(BoundFramebuffer(), static_cast<GLint>(drawable));
    target->Bind();
    {
        RecordingGl recording;
        target->Unbind();
        EXPECT_EQ(recording.CallsTo("glBindFramebuffer"),
                  std::vector<std::string>{fmt::format("glBindFramebuffer(36160, {})", drawable)});
    }
    EXPECT_EQ(BoundFramebuffer(), static_cast<GLint>(drawable));
    target->Dispose();
    // The stored name goes back to 0 before the framebuffer is deleted, so that no later Unbind
    // binds a deleted name.
    SetDrawableFramebufferName(0);
    GlEntryPoints::Gl.glDeleteFramebuffers(1, &drawable);
}

TEST_P(GlFrameBufferTest, UnbindRestoresTheViewport) {
    std::unique_ptr<FrameBufferApi> target = gl.Device().CreateFrameBuffer({16, 8});
    // Set after creation and before Bind, because the viewport to restore is the one in force when
    // Bind is called.
    GlEntryPoints::Gl.glViewport(1, 2, 30, 20);
    target->Bind();
    EXPECT_EQ(Viewport(), (std::array<GLint, 4>{0, 0, 16, 8}));
    target->Unbind();
    EXPECT_EQ(Viewport(), (std::array<GLint, 4>{1, 2, 30, 20}));

    // Bound while the viewport was empty: unbinding takes the drawable's size.
    GlEntryPoints::Gl.glViewport(0, 0, 0, 0);
    target->Bind();
    target->Unbind();
    // 64 x 32 is the default drawableSize of TestDeviceWindow.
    EXPECT_EQ(Viewport(), (std::array<GLint, 4>{0, 0, 64, 32}));
    target->Dispose();
}

TEST_P(GlFrameBufferTest, UnbindWithTheScissorEnabledRaisesAndStaysBound) {
    std::unique_ptr<FrameBufferApi> target = gl.Device().CreateFrameBuffer({16, 16});
    target->Bind();
    GLint bound = BoundFramebuffer();
    RecordingGl recording;
    target->EnableScissor(IntRect(1, 2, -3, 4));
    // The negative width is clamped to 0, since GL rejects negative scissor sizes; the origin and
    // the height pass through unchanged.
    EXPECT_EQ(recording.CallsTo("glScissor"), std::vector<std::string>{"glScissor(1, 2, 0, 4)"});
    // The check has to come before the binding changes: after the error the target is still bound,
    // and the same Unbind succeeds once the scissor is off.
    EXPECT_THROW(target->Unbind(), InvalidOperationError);
    EXPECT_EQ(BoundFramebuffer(), bound);
    target->DisableScissor();
    target->Unbind();
    EXPECT_NE(BoundFramebuffer(), bound);
    target->Dispose();
}

TEST_P(GlFrameBufferTest, DisposeDeletesEachObjectOnceWithItsTexture) {
    std::unique_ptr<FrameBufferApi> target = gl.Device().CreateFrameBuffer({4, 4});
    // This second owner keeps the texture object alive, so its state can still be asked for after
    // the target is disposed.
    std::shared_ptr<TextureApi> texture = target->Texture();
    RecordingGl recording;
    target->Dispose();
    target->Dispose();
    EXPECT_TRUE(texture->IsDisposed());
    EXPECT_EQ(recording.CallsTo("glDeleteTextures").size(), 1u);
    EXPECT_EQ(recording.CallsTo("glDeleteFramebuffers").size(), 1u);
    EXPECT_EQ(recording.CallsTo("glDeleteRenderbuffers").size(), 1u);
}

TEST_P(GlFrameBufferTest, DepthBufferFormatFollowsTheProfile) {
    RecordingGl recording;
    std::unique_ptr<FrameBufferApi> target = gl.Device().CreateFrameBuffer({8, 4});
    // OpenGL ES takes just sized formats for renderbuffer storage, while desktop GL also takes the
    // unsized GL_DEPTH_COMPONENT.
    GLenum format = GetParam() == GlTestVariant::DesktopCore ? GL_DEPTH_COMPONENT : GL_DEPTH_COMPONENT16;
    EXPECT_EQ(recording.CallsTo("glRenderbufferStorage"),
              std::vector<std::string>{fmt::format("glRenderbufferStorage(36161, {}, 8, 4)", format)});
    target->Dispose();
}

TEST_P(GlFrameBufferTest, AnIncompleteFramebufferLogsTheDriverAndRaises) {
    Veltor::Testing::CapturedLog log;
    RecordingGl recording;
    // Swaps the status query in the shared table, so creation sees an incomplete framebuffer
    // although the driver would report none. The fixture's destructor resets the table.
    GlEntryPoints::Gl.glCheckFramebufferStatus = [](GLenum) -> GLenum { return GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT; };
    EXPECT_THROW(gl.Device().CreateFrameBuffer({8, 8}), InvalidOperationError);
    std::vector<std::string> lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find(fmt::format("status {}", GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT)), std::string::npos)
        << lines.front();
    EXPECT_NE(lines.front().find("   at "), std::string::npos) << "no call stack in " << lines.front();
    // The first line must hold the status and the call stack; the extensions heading may be any
    // line, but must match in full.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "graphics: GL extensions:"), lines.end());
    EXPECT_TRUE(recording.CallsTo("glDeleteFramebuffers").empty());
    EXPECT_TRUE(recording.CallsTo("glDeleteRenderbuffers").empty());
}

// The last argument turns the variant into the test name's suffix, which GoogleTest requires to be
// unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(Profiles, GlFrameBufferTest,
                         ::testing::Values(GlTestVariant::Es3, GlTestVariant::Es3WithoutBgraReadback,
                                           GlTestVariant::DesktopCore),
                         [](const auto& info) { return Testing::VariantName(info.param); });

} // namespace GlFrameBufferTests
} // namespace Veltor::Platforms
