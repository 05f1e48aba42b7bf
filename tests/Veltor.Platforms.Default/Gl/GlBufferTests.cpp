/*
 * Checks vertex and index buffers by recording the GL calls they make on a real test device. The
 * byte offsets and sizes in the expected texts are vertex counts times the stride of 36. Where a
 * recorder is created matters, since it sees only the calls made after it. Buffers are disposed
 * explicitly while the device is still alive.
 */
#include "GlTestDevice.h"
#include "RecordingGl.h"

#include "Veltor.Platforms.Default/Gl/GlIndexBuffer.h"
#include "Veltor.Platforms.Default/Gl/GlVertexBuffer.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <thread>

namespace Veltor::Platforms {
namespace GlBufferTests {

using Testing::GlTestDevice;
using Testing::RecordingGl;

// The sprite layout's size: three floats, four, two.
constexpr int32_t Stride = 36;

class GlBufferTest : public ::testing::Test {
protected:
    GlTestDevice gl;
};

// 5000 vertices take 180000 bytes. Two full chunks of 2048 * 36 = 73728 bytes leave 904 vertices,
// or 32544 bytes. A buffer of length 0 is still allocated but gets no fill call.
TEST_F(GlBufferTest, ZeroFillGoesInChunksOf2048Vertices) {
    RecordingGl recording;
    std::unique_ptr<VertexBufferApi> buffer = gl.Device().CreateVertexBuffer(Stride, 5000);
    EXPECT_EQ(recording.CallsTo("glBufferData"), std::vector<std::string>{"glBufferData(34962, 180000, null, 35048)"});
    EXPECT_EQ(
        recording.CallsTo("glBufferSubData"),
        (std::vector<std::string>{"glBufferSubData(34962, 0, 73728, ptr)", "glBufferSubData(34962, 73728, 73728, ptr)",
                                  "glBufferSubData(34962, 147456, 32544, ptr)"}));
    EXPECT_EQ(buffer->Length(), 5000);
    EXPECT_EQ(buffer->VertexSize(), Stride);
    buffer->Dispose();

    recording.Clear();
    std::unique_ptr<VertexBufferApi> empty = gl.Device().CreateVertexBuffer(Stride, 0);
    EXPECT_EQ(recording.CallsTo("glBufferData"), std::vector<std::string>{"glBufferData(34962, 0, null, 35048)"});
    EXPECT_TRUE(recording.CallsTo("glBufferSubData").empty());
    empty->Dispose();
}

// The arguments after the array are its start, the offset in the buffer and the count, all in
// vertices. Offset 100 becomes byte 3600 and 4 vertices become 144 bytes. The short form copies
// from the start of the array to the start of the buffer.
TEST_F(GlBufferTest, SetDataCopiesTheRangeFromTheArrayToTheOffset) {
    std::unique_ptr<VertexBufferApi> buffer = gl.Device().CreateVertexBuffer(Stride, 200);
    VertexArray vertices(Stride, 20);
    RecordingGl recording;
    buffer->SetData(vertices, 10, 100, 4);
    buffer->SetData(vertices, 20);
    EXPECT_EQ(recording.CallsTo("glBufferSubData"), (std::vector<std::string>{"glBufferSubData(34962, 3600, 144, ptr)",
                                                                              "glBufferSubData(34962, 0, 720, ptr)"}));
    buffer->Dispose();
}

TEST_F(GlBufferTest, RangesOutsideTheArrayOrTheBufferRaiseBeforeAnyGlCall) {
    std::unique_ptr<VertexBufferApi> buffer = gl.Device().CreateVertexBuffer(Stride, 100);
    VertexArray vertices(Stride, 20);
    VertexArray otherSize(Stride + 4, 20);
    RecordingGl recording;
    // The array holds 20 vertices and the buffer 100. So 21 is too many, 10 + 11 overruns the
    // array and 90 + 11 overruns the buffer; then each argument is tried as a negative.
    EXPECT_THROW(buffer->SetData(vertices, 21), ArgumentOutOfRangeError);
    EXPECT_THROW(buffer->SetData(vertices, 10, 0, 11), ArgumentOutOfRangeError);
    EXPECT_THROW(buffer->SetData(vertices, 0, 90, 11), ArgumentOutOfRangeError);
    EXPECT_THROW(buffer->SetData(vertices, -1, 0, 1), ArgumentOutOfRangeError);
    EXPECT_THROW(buffer->SetData(vertices, 0, -1, 1), ArgumentOutOfRangeError);
    EXPECT_THROW(buffer->SetData(vertices, -1), ArgumentOutOfRangeError);
    // One vertex would fit, so only the differing vertex size can cause this error, and its type
    // is ArgumentError.
    EXPECT_THROW(buffer->SetData(otherSize, 1), ArgumentError);
    EXPECT_THROW(gl.Device().CreateVertexBuffer(Stride, -1), ArgumentOutOfRangeError);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(recording.Calls().empty()) << recording.CallTexts().front();
    // 80 + 20 ends exactly at the buffer's length and must be accepted.
    buffer->SetData(vertices, 0, 80, 20);
    buffer->Dispose();
}

TEST_F(GlBufferTest, DisposeDeletesOnceAndBindChecksTheThread) {
    std::unique_ptr<VertexBufferApi> vertices = gl.Device().CreateVertexBuffer(Stride, 4);
    std::vector<uint32_t> quad = {0, 1, 2, 2, 3, 0};
    RecordingGl recording;
    std::unique_ptr<IndexBufferApi> indices = gl.Device().CreateIndexBuffer(quad);
    // Six indices of 4 bytes each make the 24 bytes.
    EXPECT_EQ(recording.CallsTo("glBufferData"), std::vector<std::string>{"glBufferData(34963, 24, ptr, 35044)"});

    int refused = 0;
    // The exceptions are caught inside the thread because one that escaped would end the process.
    // The join makes it correct to read the plain counter afterwards.
    std::thread([&] {
        try {
            vertices->Bind();
        } catch (const InvalidOperationError&) {
            ++refused;
        }
        try {
            indices->Bind();
        } catch (const InvalidOperationError&) {
            ++refused;
        }
    }).join();
    EXPECT_EQ(refused, 2);

    vertices->Dispose();
    vertices->Dispose();
    indices->Dispose();
    indices->Dispose();
    // Four Dispose calls on two buffers may delete only twice.
    EXPECT_EQ(recording.CallsTo("glDeleteBuffers").size(), 2u);
}

} // namespace GlBufferTests
} // namespace Veltor::Platforms
