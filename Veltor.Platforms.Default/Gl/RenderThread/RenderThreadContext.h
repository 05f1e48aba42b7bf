#pragma once

// The graphics context that runs every GL call on one render thread of its
// own. That thread makes the device's context current and afterwards is
// the only one to touch GL; callers on other threads queue their calls in
// one FIFO. Posted calls return at once (draws, state changes); sent calls
// wait for their result or their error (creation, queries, Clear, which
// thus keeps the caller at most one frame ahead). A call made on the render
// thread itself runs at once.
//
// A posted call that fails is recorded: every later call from another
// thread raises that error and queues nothing, the render thread runs what
// is already queued, then ends and disposes the device.

#include "Veltor.Game/Platform/GraphicsApi.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

namespace Veltor::Platforms {

class GlDevice;
class RenderMessage;

class RenderThreadContext final : public GraphicsApi {
public:
    static constexpr const char* ThreadName = "Veltor render";

    // Starts the render thread and returns once the device is bound there.
    // The error of a failing bind is raised here, after the thread ended.
    RenderThreadContext(std::unique_ptr<GlDevice> device, int32_t vertexBatchSize, int32_t indexCount);
    ~RenderThreadContext() override;
    RenderThreadContext(const RenderThreadContext&) = delete;
    RenderThreadContext& operator=(const RenderThreadContext&) = delete;

    int32_t VertexBatchSize() const noexcept { return vertexBatchSize_; }
    int32_t IndexCount() const noexcept { return indexCount_; }
    bool OnRenderThread() const noexcept { return std::this_thread::get_id() == renderThread_.load(); }

    std::string GlVersionText() override;
    void Clear() override;
    void ClearDepthBuffer() override;
    void EnableDepthBuffer() override;
    void DisableDepthBuffer() override;
    std::unique_ptr<FrameBufferApi> CreateFrameBuffer(Int2Pair size) override;
    std::unique_ptr<FrameBufferApi> CreateFrameBuffer(Int2Pair size, ArgbColor clearColour) override;
    std::unique_ptr<ShaderApi> CreateShader(const ShaderSourceSet& sources) override;
    std::shared_ptr<TextureApi> CreateTexture() override;
    std::unique_ptr<VertexBufferApi> CreateVertexBuffer(int32_t vertexSize, int32_t length) override;
    std::unique_ptr<IndexBufferApi> CreateIndexBuffer(std::span<const uint32_t> indices) override;
    VertexArray RentArray(int32_t vertexSize, int32_t length) override;
    using GraphicsApi::CreateVertexBuffer;
    using GraphicsApi::RentArray;
    void EnableScissor(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void DisableScissor() override;
    void DrawPrimitives(PrimitiveKind kind, int32_t first, int32_t count) override;
    void DrawElements(int32_t count, int32_t offset) override;
    void Present() override;
    void SetBlendMode(BlendKind mode) override;
    void SetVerticalSync(bool enabled) override;
    // Queues the stop marker after everything queued, waits for the render
    // thread to end (the device is disposed there), then raises a recorded
    // failure. Later calls raise ObjectDisposedError; a second Dispose does
    // nothing.
    void Dispose() override;

    // Queues callable and returns (or runs it at once on the render thread).
    template <class F>
    void Post(F&& callable);
    // Runs callable on the render thread and returns its result, or raises
    // its error.
    template <class F>
    std::invoke_result_t<F&> Send(F&& callable);

    // A vertex array of at least length vertices: a pooled one of exactly
    // the batch size when length fits in a batch, else a new one of
    // max(length, batch size).
    VertexArray TakeArray(int32_t vertexSize, int32_t length);
    // Pools an array of exactly the batch size; drops any other.
    void ReturnArray(VertexArray&& array);

    // For RenderMessage, on the render thread.
    void RecordFailure(std::exception_ptr failure);
    void ReleaseMessage(RenderMessage* message);
    // The first failure of a posted call, or none.
    std::exception_ptr RecordedFailure() const;

private:
    RenderMessage* AcquireMessage();
    // Raises the recorded failure, or ObjectDisposedError after Dispose,
    // instead of queueing. Checked under the queue lock, the lock under
    // which the render thread decides to end, so no message is ever queued
    // for a thread that has ended.
    void Enqueue(RenderMessage* message);
    void SendAndWait(RenderMessage* message);
    void RenderThreadMain();

    std::unique_ptr<GlDevice> device_;
    const int32_t vertexBatchSize_;
    const int32_t indexCount_;

    std::mutex arrayPoolLock_;
    std::map<int32_t, std::vector<VertexArray>> arrayPools_; // by vertex size

    std::mutex messagePoolLock_;
    std::vector<std::unique_ptr<RenderMessage>> messages_;
    std::vector<RenderMessage*> freeMessages_;

    mutable std::mutex queueLock_;
    std::condition_variable queueSignal_;
    std::vector<RenderMessage*> queue_; // in call order; null is the stop marker
    bool stopping_ = false;
    std::exception_ptr failure_;

    std::mutex startLock_;
    std::condition_variable startSignal_;
    bool started_ = false;
    std::exception_ptr startFailure_;

    std::atomic<std::thread::id> renderThread_;
    std::atomic<bool> disposed_{false};
    std::jthread thread_;
};

} // namespace Veltor::Platforms

#include "Veltor.Platforms.Default/Gl/RenderThread/RenderMessage.h"

namespace Veltor::Platforms {

template <class F>
void RenderThreadContext::Post(F&& callable) {
    if (OnRenderThread()) {
        callable();
        return;
    }
    RenderMessage* message = AcquireMessage();
    message->SetCallback(std::forward<F>(callable), true);
    try {
        Enqueue(message);
    } catch (...) {
        message->Reset();
        ReleaseMessage(message);
        throw;
    }
}

template <class F>
std::invoke_result_t<F&> RenderThreadContext::Send(F&& callable) {
    using Result = std::invoke_result_t<F&>;
    if (OnRenderThread()) return callable();
    RenderMessage* message = AcquireMessage();
    if constexpr (std::is_void_v<Result>) {
        message->SetCallback([&callable] { callable(); }, false);
        SendAndWait(message);
    } else {
        std::optional<Result> result;
        message->SetCallback([&callable, &result] { result.emplace(callable()); }, false);
        SendAndWait(message);
        return std::move(*result);
    }
}

} // namespace Veltor::Platforms
