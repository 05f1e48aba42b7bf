/*
 * Checks the GL device's state changes and draws by comparing the exact sequence of recorded GL
 * calls, and in places by asking the driver for the resulting state. The fixture gives each of its
 * tests its own device. Queries made through Integer go through the same function table, so they
 * appear in a recording too. The remaining tests cover which thread may use the device, how it is
 * handed to another thread and how creation fails on a window without GL.
 */
#include "GlTestDevice.h"
#include "RecordingGl.h"

#include "Veltor.Platforms.Default/Gl/GlEntryPoints.h"
#include "Veltor.Game/Platform/IndexBufferApi.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <thread>

namespace Veltor::Platforms {
namespace GlDeviceTests {

using Testing::GlTestDevice;
using Testing::GlTestVariant;
using Testing::RecordingGl;

GLint Integer(GLenum name) {
    // Starts at -1 so that a query which writes nothing does not look like a valid 0.
    GLint value = -1;
    GlEntryPoints::Gl.glGetIntegerv(name, &value);
    return value;
}

class GlDeviceTest : public ::testing::Test {
protected:
    GlTestDevice gl;
};

TEST_F(GlDeviceTest, EveryBlendModeStartsFromTheAddingEquation) {
    // Subtractive leaves different equations for colour and alpha. The next mode has to reset both
    // first, or it would go on subtracting.
    gl.Device().SetBlendMode(BlendKind::Subtractive);
    EXPECT_EQ(Integer(GL_BLEND_EQUATION_RGB), GL_FUNC_REVERSE_SUBTRACT);
    EXPECT_EQ(Integer(GL_BLEND_EQUATION_ALPHA), GL_FUNC_ADD);

    RecordingGl recording;
    gl.Device().SetBlendMode(BlendKind::PremultipliedAlpha);
    EXPECT_EQ(recording.CallTexts(),
              (std::vector<std::string>{"glBlendEquation(32774)", "glEnable(3042)", "glBlendFunc(1, 771)"}));
    EXPECT_EQ(Integer(GL_BLEND_EQUATION_RGB), GL_FUNC_ADD);
    EXPECT_EQ(Integer(GL_BLEND_SRC_RGB), GL_ONE);
    EXPECT_EQ(Integer(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    // Drops the three queries above from the recording, so that only the next call is compared.
    recording.Clear();

    // Above 9 only the equation is reset; blending keeps its factors.
    gl.Device().SetBlendMode(static_cast<BlendKind>(10));
    EXPECT_EQ(recording.CallTexts(), std::vector<std::string>{"glBlendEquation(32774)"});
    EXPECT_EQ(Integer(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
}

// Compares whole call lists, so an extra, missing or reordered call fails. Each mode resets the
// equation first, and Subtractive sets its separate equations only after that.
TEST_F(GlDeviceTest, BlendTable) {
    struct Row {
        BlendKind kind;
        std::vector<std::string> calls;
    };
    const std::vector<Row> rows = {
        {BlendKind::None, {"glBlendEquation(32774)", "glDisable(3042)"}},
        {BlendKind::Additive, {"glBlendEquation(32774)", "glEnable(3042)", "glBlendFunc(1, 1)"}},
        {BlendKind::Subtractive,
         {"glBlendEquation(32774)", "glEnable(3042)", "glBlendFunc(1, 1)", "glBlendEquationSeparate(32779, 32774)"}},
        {BlendKind::MultiplyAlpha, {"glBlendEquation(32774)", "glEnable(3042)", "glBlendFunc(774, 771)"}},
        {BlendKind::Multiply, {"glBlendEquation(32774)", "glEnable(3042)", "glBlendFunc(0, 768)"}},
        {BlendKind::DoubleMultiply, {"glBlendEquation(32774)", "glEnable(3042)", "glBlendFunc(774, 768)"}},
        {BlendKind::MultiplyAdd, {"glBlendEquation(32774)", "glEnable(3042)", "glBlendFunc(774, 1)"}},
        {BlendKind::SourceColour, {"glBlendEquation(32774)", "glEnable(3042)", "glBlendFunc(768, 769)"}},
        {BlendKind::DestinationColour, {"glBlendEquation(32774)", "glEnable(3042)", "glBlendFunc(774, 775)"}},
    };
    RecordingGl recording;
    for (const Row& row : rows) {
        gl.Device().SetBlendMode(row.kind);
        EXPECT_EQ(recording.CallTexts(), row.calls) << static_cast<int>(row.kind);
        recording.Clear();
    }
}

// The recorder is not cleared after the refused kind, so the final list also proves that the
// refusal made no GL call at all. Draws with a count of 0 are still passed on.
TEST_F(GlDeviceTest, UnknownPrimitiveKindRaisesAndDrawsNothing) {
    std::vector<uint32_t> quads(12, 0);
    std::unique_ptr<IndexBufferApi> indices = gl.Device().CreateIndexBuffer(quads);
    RecordingGl recording;
    EXPECT_THROW(gl.Device().DrawPrimitives(static_cast<PrimitiveKind>(3), 0, 3), ArgumentOutOfRangeError);
    EXPECT_TRUE(recording.CallsTo("glDrawArrays").empty());
    gl.Device().DrawPrimitives(PrimitiveKind::Lines, 0, 0);
    gl.Device().DrawPrimitives(PrimitiveKind::Triangles, 3, 0);
    gl.Device().DrawElements(6, 12);
    EXPECT_EQ(recording.CallTexts(), (std::vector<std::string>{"glDrawArrays(1, 0, 0)", "glDrawArrays(4, 3, 0)",
                                                               "glDrawElements(4, 6, 5125, ptr)"}));
    indices->Dispose();
}

TEST_F(GlDeviceTest, ScissorScalesOnlyWhenLogicalAndDrawableSizesDiffer) {
    RecordingGl recording;
    // Logical and drawable sizes are equal here, so nothing is scaled, and the negative width
    // becomes 0.
    gl.Device().EnableScissor(3, 4, -5, 6);
    gl.Window().logicalSize = {32, 16};
    gl.Window().pixelsPerUnit = 2.0f;
    gl.Device().EnableScissor(3, 4, 5, 6);
    // At 1.25 the values 1.25, 2.5, 3.75 and 7.5 become 1, 2, 4 and 8: the nearest integer, with
    // halves going to the even one. Truncating would give 3 and 7 for the last two.
    gl.Window().pixelsPerUnit = 1.25f;
    gl.Device().EnableScissor(1, 2, 3, 6);
    gl.Device().DisableScissor();
    EXPECT_EQ(
        recording.CallTexts(),
        (std::vector<std::string>{"glScissor(3, 4, 0, 6)", "glEnable(3089)", "glScissor(6, 8, 10, 12)",
                                  "glEnable(3089)", "glScissor(1, 2, 4, 8)", "glEnable(3089)", "glDisable(3089)"}));
}

// EnableDepthBuffer clears depth before it turns the test on. Clear uses 16640, which is 16384 +
// 256: it includes the 256 that ClearDepthBuffer uses alone, so it clears depth along with colour.
TEST_F(GlDeviceTest, ClearAndDepthState) {
    RecordingGl recording;
    gl.Device().Clear();
    gl.Device().EnableDepthBuffer();
    // This query is the glGetIntegerv entry in the expected list.
    EXPECT_EQ(Integer(GL_DEPTH_FUNC), GL_LEQUAL);
    gl.Device().ClearDepthBuffer();
    gl.Device().DisableDepthBuffer();
    EXPECT_EQ(
        recording.CallTexts(),
        (std::vector<std::string>{"glClearColor(0, 0, 0, 1)", "glClear(16640)", "glClear(256)", "glEnable(2929)",
                                  "glDepthFunc(515)", "glGetIntegerv(2932, ptr)", "glClear(256)", "glDisable(2929)"}));
}

// The thread check must come before any GL work in each of these calls, which is why the recording
// has to stay empty.
TEST_F(GlDeviceTest, CallsFromAnotherThreadAreRefused) {
    int refused = 0;
    RecordingGl recording;
    std::thread([&] {
        // Catches inside the thread, since an escaping exception would end the process, and lets
        // one refusal be counted without skipping the calls after it.
        auto attempt = [&](auto action) {
            try {
                action();
            } catch (const InvalidOperationError&) {
                ++refused;
            }
        };
        attempt([&] { gl.Device().Clear(); });
        attempt([&] { gl.Device().SetBlendMode(BlendKind::Additive); });
        attempt([&] { gl.Device().DrawElements(6, 0); });
        attempt([&] { gl.Device().CreateTexture(); });
        attempt([&] { gl.Device().Present(); });
    }).join();
    EXPECT_EQ(refused, 5);
    EXPECT_TRUE(recording.Calls().empty());
}

TEST_F(GlDeviceTest, VersionTextAndPresent) {
    EXPECT_EQ(gl.Device().GlVersionText(), GlEntryPoints::VersionText);
    EXPECT_FALSE(gl.Device().GlVersionText().empty());
    // These two calls have no result to compare; the test passes if they raise nothing.
    gl.Device().SetVerticalSync(false);
    gl.Device().Present();
}

// Builds its own window and device, because the test moves the device's ownership away from the
// thread that created it.
TEST(GlDeviceBinding, BindingOnAnotherThreadHandsTheDeviceOver) {
    Testing::GlTestWindow window(Testing::GlTestProfile::Es3);
    Testing::TestDeviceWindow deviceWindow(window.Handle());
    GlEntryPoints::Reset();
    GlDevice device(deviceWindow);
    std::string renderThreadResult;
    std::thread([&] {
        device.BindToRenderThread();
        device.Clear();
        renderThreadResult = GlEntryPoints::VersionText;
        // A context can be current on only one thread at a time, so this thread lets go of it
        // before it ends.
        SDL_GL_MakeCurrent(window.Handle(), nullptr);
    }).join();
    EXPECT_FALSE(renderThreadResult.empty());
    // After the handover the creating thread is the foreign one. Dispose still works from it.
    EXPECT_THROW(device.Clear(), InvalidOperationError);
    device.Dispose();
    GlEntryPoints::Reset();
}

} // namespace GlDeviceTests
} // namespace Veltor::Platforms

namespace Veltor::Platforms {
namespace GlDeviceTests {

TEST(GlDeviceCreate, AWindowWithoutGlRaisesWithSdlsReason) {
    Testing::GlTestWindow glWindow(Testing::GlTestProfile::Es3); // starts SDL's video
    // Created without the OpenGL flag, so no context can be made for it. SDL's video must already
    // be running, which the first window ensures.
    SDL_Window* plain = SDL_CreateWindow("no gl", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
    ASSERT_NE(plain, nullptr) << SDL_GetError();
    Testing::TestDeviceWindow window(plain);
    try {
        GlDevice device(window);
        FAIL() << "no error";
    } catch (const InvalidOperationError& e) {
        // SDL keeps its last error text, so it can still be read here and looked up in the message
        // of the exception.
        std::string reason = SDL_GetError();
        EXPECT_FALSE(reason.empty());
        EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
    SDL_DestroyWindow(plain);
}

} // namespace GlDeviceTests
} // namespace Veltor::Platforms
