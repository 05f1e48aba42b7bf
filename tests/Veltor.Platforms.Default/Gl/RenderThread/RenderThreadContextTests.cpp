/*
 * Runs a render-thread context against a real OpenGL ES 3 window and checks which calls are only
 * queued, which wait for the render thread, and where their errors surface. The fixture's context
 * takes over a device built on the test thread and runs its work on a thread of its own. To tell a
 * copy from a borrowed buffer, a test holds that thread with a Gate, changes its own data, opens
 * the gate and reads the result back. A queued call that fails leaves its error in the context for
 * later calls, while a call that waits raises its error to its caller alone.
 */
#include "Veltor.Platforms.Default/Gl/RenderThread/RenderThreadContext.h"

#include "Veltor.Game/Platform/FrameBufferApi.h"
#include "Veltor.Game/Platform/ShaderApi.h"
#include "Veltor.Game/Platform/ShaderSourceSet.h"
#include "Veltor.Game/Platform/TextureApi.h"
#include "Veltor.Game/Platform/VertexBufferApi.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Platforms.Default/Gl/GlDevice.h"
#include "Veltor.Platforms.Default/Gl/GlDeviceWindow.h"
#include "Veltor.Platforms.Default/Gl/RenderThread/TextureProxy.h"
#include "../GlTestWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <semaphore>

namespace Veltor::Platforms {
namespace RenderThreadContextTests {

using namespace std::chrono_literals;

// The device's view of the test window; the handle can be swapped to make
// the render thread's bind fail.
class SwitchableWindow final : public GlDeviceWindow {
public:
    explicit SwitchableWindow(SDL_Window* window) : window(window) {}
    SDL_Window* WindowHandle() const override { return window; }
    Int2Pair LogicalSize() const override { return {64, 32}; }
    Int2Pair DrawableSize() const override { return {64, 32}; }
    float PixelsPerUnit() const override { return 1.0f; }
    SDL_Window* window;
};

// Keeps the render thread busy until Open, so a test can see which calls
// wait for it and which do not.
class Gate {
public:
    // The posted task blocks on the semaphore, so whatever is queued behind it stays pending. The
    // task keeps a pointer to this gate, which must therefore outlive it. A test that makes a
    // waiting call on its own thread before Open would never get past it.
    void Close(RenderThreadContext& context) {
        context.Post([this] { open_.acquire(); });
    }
    // An Open that comes before the render thread reaches the acquire is not lost: the count stays
    // at one and the acquire passes straight through. Each Close needs one Open.
    void Open() { open_.release(); }

private:
    std::binary_semaphore open_{0};
};

constexpr int32_t BatchSize = 16;

// The order of the members matters. They are destroyed in reverse, so the context goes first,
// while the window and the view its device looks through still exist. The last constructor
// argument is 16 / 4 * 6 = 24, which the tests that build their own context write out.
class RenderThreadContextTest : public ::testing::Test {
protected:
    Testing::GlTestWindow window{Testing::GlTestProfile::Es3};
    SwitchableWindow deviceWindow{window.Handle()};
    std::unique_ptr<RenderThreadContext> context =
        std::make_unique<RenderThreadContext>(std::make_unique<GlDevice>(deviceWindow), BatchSize, BatchSize / 4 * 6);
};

TEST_F(RenderThreadContextTest, TheDeviceIsReadyWhenTheConstructorReturns) {
    EXPECT_NE(context->GlVersionText().find("OpenGL ES 3"), std::string::npos);
    // The test's thread is not the render thread, so the calls below really cross from one to the
    // other.
    EXPECT_FALSE(context->OnRenderThread());
    std::shared_ptr<TextureApi> texture = context->CreateTexture();
    EXPECT_NE(dynamic_cast<TextureProxy*>(texture.get()), nullptr);
    EXPECT_NE(texture->GlName(), 0u);
    texture->Dispose();
    context->Dispose();
}

TEST_F(RenderThreadContextTest, AFrameBufferClearsToItsColourAndHandsOutATextureProxy) {
    std::unique_ptr<FrameBufferApi> target = context->CreateFrameBuffer({512, 256}, ArgbColor(0xFFFF0000u));
    // Binding and unbinding with no draw between them is enough to fill the target with its
    // colour.
    target->Bind();
    target->Unbind();
    std::shared_ptr<TextureApi> texture = target->Texture();
    EXPECT_NE(dynamic_cast<TextureProxy*>(texture.get()), nullptr);
    std::vector<uint8_t> pixels = texture->GetData();
    // An assertion that stops the test, because the next lines index four bytes from both ends.
    // The colour 0xFFFF0000 is opaque red, and the bytes come back as blue, green, red, alpha: 0,
    // 0, 255, 255.
    ASSERT_EQ(pixels.size(), 512u * 256u * 4u);
    EXPECT_EQ((std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4)), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ((std::vector<uint8_t>(pixels.end() - 4, pixels.end())), (std::vector<uint8_t>{0, 0, 255, 255}));
    target->Dispose();
    // A size the device refuses raises to the caller; the context goes on.
    EXPECT_THROW(context->CreateFrameBuffer({500, 256}), ArgumentError);
    EXPECT_NO_THROW(context->GlVersionText());
}

TEST_F(RenderThreadContextTest, AFailedPostedCallIsRaisedByEveryLaterCallAndDisposeStillStopsTheThread) {
    context->DrawPrimitives(static_cast<PrimitiveKind>(3), 0, 3); // returns: the call is only queued
    // Whatever was queued before the failure still runs; once this returns
    // the draw has run (one FIFO), so every later call raises its error.
    try {
        // This call may return normally or already raise the draw's error, depending on how far
        // the render thread has got, so both are accepted.
        context->GlVersionText();
    } catch (const ArgumentOutOfRangeError&) {
    }
    EXPECT_THROW(context->GlVersionText(), ArgumentOutOfRangeError);
    EXPECT_THROW(context->Present(), ArgumentOutOfRangeError);
    // The first Dispose stops the thread and also raises the stored error. The second finds
    // nothing left to do and stays silent.
    EXPECT_THROW(context->Dispose(), ArgumentOutOfRangeError);
    EXPECT_NO_THROW(context->Dispose()); // stopped and joined already
}

TEST_F(RenderThreadContextTest, ASendRightAfterAFailingPostNeverWaitsForAnEndedThread) {
    // Where the send falls relative to the failing draw is a matter of timing, so the race is run
    // eight times, each with a fresh context.
    for (int round = 0; round < 8; ++round) {
        // A window's surface is current on one thread at a time: each
        // context gets its own.
        Testing::GlTestWindow own(Testing::GlTestProfile::Es3);
        SwitchableWindow ownView(own.Handle());
        auto fresh = std::make_unique<RenderThreadContext>(std::make_unique<GlDevice>(ownView), BatchSize, 24);
        fresh->DrawPrimitives(static_cast<PrimitiveKind>(7), 0, 1);
        // The calls run on another thread so that a hang shows up as a timeout below. The first
        // call to raise the draw's error ends the loop with true; false would mean that 1000 calls
        // passed without it.
        auto sent = std::async(std::launch::async, [&] {
            for (int i = 0; i < 1000; ++i) {
                try {
                    fresh->GlVersionText();
                } catch (const ArgumentOutOfRangeError&) {
                    return true;
                }
            }
            return false;
        });
        ASSERT_EQ(sent.wait_for(20s), std::future_status::ready) << "a sent call waits for ever";
        EXPECT_TRUE(sent.get());
        EXPECT_THROW(fresh->Dispose(), ArgumentOutOfRangeError);
    }
}

TEST_F(RenderThreadContextTest, ASentCallsErrorReachesItsCallerAndTheContextGoesOn) {
    std::shared_ptr<TextureApi> texture = context->CreateTexture();
    EXPECT_THROW(texture->GetData(), IndexOutOfRangeError); // no pixels yet
    texture->SetEmpty(2, 2);
    EXPECT_EQ(texture->Size(), Int2Pair(2, 2));
    // An error raised to a waiting caller is not kept in the context, which is why the upload and
    // the size query after it worked.
    EXPECT_EQ(context->RecordedFailure(), nullptr);
    texture->Dispose();
}

TEST_F(RenderThreadContextTest, DisposeRunsEverythingQueuedBeforeIt) {
    std::atomic<int> ran{0};
    for (int i = 0; i < 100; ++i) context->Post([&ran] { ran.fetch_add(1); });
    // Dispose returns only after the queue has drained, so all 100 increments are visible here and
    // no task still refers to the local counter.
    context->Dispose();
    EXPECT_EQ(ran.load(), 100);
    EXPECT_THROW(context->Present(), ObjectDisposedError);
}

TEST_F(RenderThreadContextTest, AFailingBindWakesTheConstructorWhichRaisesIt) {
    // Created without the SDL_WINDOW_OPENGL flag, so SDL refuses to make a GL context current on
    // it.
    SDL_Window* noGl = SDL_CreateWindow("no GL", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
    ASSERT_NE(noGl, nullptr);
    Testing::GlTestWindow own(Testing::GlTestProfile::Es3);
    SwitchableWindow switching(own.Handle());
    // The device is built while the view still gives a proper GL window. Only the bind on the
    // render thread meets the other handle, so the error has to travel from there to the
    // constructor's caller.
    auto device = std::make_unique<GlDevice>(switching);
    switching.window = noGl; // the render thread cannot make the context current here
    EXPECT_THROW(RenderThreadContext(std::move(device), BatchSize, 24), InvalidOperationError);
    SDL_DestroyWindow(noGl);
}

TEST_F(RenderThreadContextTest, ArraysAreLentAtTheBatchSizeAndOnlyThoseComeBack) {
    VertexArray small = context->RentArray(8, 3);
    // A request for 3 vertices is rounded up to the batch size of 16, while one for 21 gets
    // exactly 21.
    EXPECT_EQ(small.Length(), BatchSize);
    VertexArray large = context->TakeArray(8, BatchSize + 5);
    EXPECT_EQ(large.Length(), BatchSize + 5);

    // The storage address serves as the array's identity: seeing it again proves reuse, not just
    // an array of equal length.
    const std::byte* smallBytes = small.Bytes().data();
    context->ReturnArray(std::move(small));
    context->ReturnArray(std::move(large)); // dropped
    VertexArray again = context->TakeArray(8, 1);
    EXPECT_EQ(again.Bytes().data(), smallBytes);
    EXPECT_NE(context->TakeArray(8, 1).Bytes().data(), smallBytes); // the pool had only the one
    // Pools are per vertex size.
    context->ReturnArray(std::move(again));
    // The block is back in the pool for 8-byte vertices, yet a request for 12-byte vertices must
    // not get it.
    EXPECT_NE(context->TakeArray(12, 1).Bytes().data(), smallBytes);
}

TEST_F(RenderThreadContextTest, SmallTextureUploadsAreCopiedAndPostedLargeOnesWait) {
    std::shared_ptr<TextureApi> texture = context->CreateTexture();
    Gate gate;

    // 84999 bytes (more than the 4 x 4 texels need): copied, returns at once.
    std::vector<uint8_t> small(84999, 7);
    gate.Close(*context);
    auto posted = std::async(std::launch::async, [&] { texture->SetData(small, 4, 4); });
    ASSERT_EQ(posted.wait_for(10s), std::future_status::ready) << "a small upload waited for the render thread";
    // Raises here whatever the upload threw, and makes sure the call is over before its source is
    // overwritten.
    posted.get();
    std::fill(small.begin(), small.end(), 9); // the render thread has not read it yet
    gate.Open();
    // This read waits behind the upload in the queue. A 9 here would mean that the upload had read
    // the caller's vector instead of a copy.
    EXPECT_EQ(texture->GetData()[0], 7);

    // 85000 bytes: waits for the upload.
    std::vector<uint8_t> large(85000, 5);
    gate.Close(*context);
    auto sent = std::async(std::launch::async, [&] { texture->SetData(large, 4, 4); });
    // Still unfinished after 200 ms with the gate closed: the call waits for the render thread, so
    // it has no need of a copy.
    EXPECT_EQ(sent.wait_for(200ms), std::future_status::timeout);
    gate.Open();
    sent.get();
    EXPECT_EQ(texture->GetData()[0], 5);

    // Floats: 21249 are copied, 21250 wait.
    std::vector<float> floats(21249, 0.5f);
    gate.Close(*context);
    auto floatPosted = std::async(std::launch::async, [&] { texture->SetFloatData(floats, 4, 4); });
    ASSERT_EQ(floatPosted.wait_for(10s), std::future_status::ready);
    gate.Open();
    // 21249 floats are 84996 bytes and 21250 are exactly 85000, so floats change over at the same
    // byte count as the byte uploads.
    std::vector<float> moreFloats(21250, 0.5f);
    gate.Close(*context);
    auto floatSent = std::async(std::launch::async, [&] { texture->SetFloatData(moreFloats, 4, 4); });
    EXPECT_EQ(floatSent.wait_for(200ms), std::future_status::timeout);
    gate.Open();
    floatSent.get();
    texture->Dispose();
}

TEST_F(RenderThreadContextTest, BadUploadsRaiseBeforeAnythingIsPosted) {
    std::shared_ptr<TextureApi> texture = context->CreateTexture();
    // 4 x 4 texels of four bytes need 64, and this is one short at 63. An empty source raises a
    // different error from a short one.
    std::vector<uint8_t> shortPixels(4 * 4 * 4 - 1);
    EXPECT_THROW(texture->SetData(shortPixels, 4, 4), ArgumentError);
    EXPECT_THROW(texture->SetData({}, 4, 4), IndexOutOfRangeError);
    std::vector<float> shortFloats(4 * 4 * 4 - 1);
    EXPECT_THROW(texture->SetFloatData(shortFloats, 4, 4), ArgumentError);

    std::unique_ptr<VertexBufferApi> buffer = context->CreateVertexBuffer(8, 10);
    VertexArray vertices(8, 6);
    EXPECT_THROW(buffer->SetData(vertices, 7), ArgumentOutOfRangeError);       // past the array
    EXPECT_THROW(buffer->SetData(vertices, 0, 8, 4), ArgumentOutOfRangeError); // past the buffer
    // Starting at vertex 4 and taking 3 ends at 7, past the array's 6. In the line above, 8 + 4 =
    // 12 passes the buffer's 10 although the array is long enough.
    EXPECT_THROW(buffer->SetData(vertices, 4, 0, 3), ArgumentOutOfRangeError);
    // None of them reached the render thread.
    EXPECT_EQ(context->RecordedFailure(), nullptr);
    EXPECT_NO_THROW(context->GlVersionText());
    buffer->Dispose();
    texture->Dispose();
}

TEST_F(RenderThreadContextTest, AHandedOverVertexArrayIsReplacedByOneNoUploadReads) {
    std::unique_ptr<VertexBufferApi> buffer = context->CreateVertexBuffer(8, BatchSize);
    VertexArray vertices = context->RentArray(8, BatchSize);
    const std::byte* handedOver = vertices.Bytes().data();
    Gate gate;
    gate.Close(*context);
    // The upload takes over the storage and leaves a different array in the caller's variable,
    // which can be refilled at once without disturbing the queued data.
    buffer->SetData(std::move(vertices), BatchSize);
    EXPECT_GE(vertices.Length(), BatchSize);
    EXPECT_NE(vertices.Bytes().data(), handedOver); // its upload is still pending
    gate.Open();

    // Longer than a batch: the range upload waits and reads the caller's array.
    std::unique_ptr<VertexBufferApi> big = context->CreateVertexBuffer(8, 40);
    VertexArray many(8, 40);
    EXPECT_NO_THROW(big->SetData(many, 0, 0, 40));
    EXPECT_NO_THROW(big->SetData(many, 40));
    EXPECT_EQ(context->RecordedFailure(), nullptr);
    big->Dispose();
    buffer->Dispose();
}

// A one-colour shader: draws its vec4 uniform.
class FlatColourSources final : public ShaderSourceSet {
public:
    std::string VertexShaderSource() const override {
        return "{GLSL_HEADER}\nin vec2 aPosition;\nvoid main() { gl_Position = vec4(aPosition, 0.0, 1.0); }\n";
    }
    std::string VertexShaderName() const override { return "flat.vert"; }
    std::string FragmentShaderSource() const override {
        return "{GLSL_HEADER}\nuniform vec4 uColour;\nout vec4 fragColor;\nvoid main() { fragColor = uColour; }\n";
    }
    std::string FragmentShaderName() const override { return "flat.frag"; }
    std::vector<VertexAttributeSpec> Attributes() const override { return {{"aPosition", 0x1406, 2, 0}}; }
    // Two 4-byte floats for each vertex, which matches the 8-byte vertices of the quad drawn
    // below.
    int32_t VertexStride() const override { return 8; }
};

TEST_F(RenderThreadContextTest, ShaderValuesAreCopiedBeforeTheyArePosted) {
    std::unique_ptr<ShaderApi> shader = context->CreateShader(FlatColourSources());
    std::unique_ptr<FrameBufferApi> target = context->CreateFrameBuffer({4, 4});
    std::unique_ptr<VertexBufferApi> quad = context->CreateVertexBuffer(8, 6);
    VertexArray corners(8, 6);
    // Two triangles that cover clip space from -1 to 1 both ways, so the pixel read at the end is
    // sure to be drawn. The 12 floats are 48 bytes and fill 6 vertices of 8 bytes exactly.
    const float xy[12] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    std::memcpy(corners.Bytes().data(), xy, sizeof xy);
    quad->SetData(corners, 6);

    float colour[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    // Two floats cannot fill a vec4. The error is raised in the caller and nothing is queued, so
    // the context stays usable.
    EXPECT_THROW(shader->SetVecArray("uColour", std::span<const float>(colour, 2), 4), ArgumentError);
    Gate gate;
    gate.Close(*context);
    shader->SetVecArray("uColour", colour, 4);
    // Had the queued call kept a pointer, the quad would come out black (0, 0, 0, 255) instead of
    // green (0, 255, 0, 255).
    colour[0] = colour[1] = 0.0f; // the posted call must not see this
    gate.Open();

    target->Bind();
    shader->PrepareRender();
    quad->Bind();
    // Must follow the buffer's Bind, since GL ties attribute pointers to the vertex buffer bound
    // when they are set.
    shader->ApplyAttributeLayout();
    context->DrawPrimitives(PrimitiveKind::Triangles, 0, 6);
    target->Unbind();
    std::vector<uint8_t> pixels = target->Texture()->GetData();
    EXPECT_EQ((std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4)), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(context->RecordedFailure(), nullptr);
    quad->Dispose();
    target->Dispose();
}

} // namespace RenderThreadContextTests
} // namespace Veltor::Platforms
