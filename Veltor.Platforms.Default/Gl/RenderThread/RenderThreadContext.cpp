/*
 * Moves graphics calls from the callers' threads to one render thread and brings results and
 * errors back. A call takes a message from the pool, goes into queue_ and is run by
 * RenderThreadMain, which swaps out the whole queue in each round. Posted messages return to the
 * pool from the render thread, sent ones from the caller once it has the outcome. queueLock_
 * guards the queue together with failure_ and stopping_; the message and array pools have locks of
 * their own, and none of these is held while a queued call runs.
 */
#include "Veltor.Platforms.Default/Gl/RenderThread/RenderThreadContext.h"

#include "Veltor.Game/Platform/ShaderSourceSet.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"
#include "Veltor.Platforms.Default/Gl/GlDevice.h"
#include "Veltor.Platforms.Default/Gl/RenderThread/FrameBufferProxy.h"
#include "Veltor.Platforms.Default/Gl/RenderThread/IndexBufferProxy.h"
#include "Veltor.Platforms.Default/Gl/RenderThread/ShaderProxy.h"
#include "Veltor.Platforms.Default/Gl/RenderThread/TextureProxy.h"
#include "Veltor.Platforms.Default/Gl/RenderThread/VertexBufferProxy.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Platforms {

RenderThreadContext::RenderThreadContext(std::unique_ptr<GlDevice> device, int32_t vertexBatchSize, int32_t indexCount)
    : device_(std::move(device)), vertexBatchSize_(vertexBatchSize), indexCount_(indexCount) {
    if (!device_) throw ArgumentNullError("device");
    // Started in the body, when the other members are ready, since the new thread uses them at
    // once. The wait below tests started_, so a signal sent before the wait begins is not missed.
    thread_ = std::jthread([this] { RenderThreadMain(); });
    std::exception_ptr failure;
    {
        std::unique_lock lock(startLock_);
        startSignal_.wait(lock, [this] { return started_; });
        failure = startFailure_;
    }
    if (failure) {
        // After a failed bind the thread disposes the device itself and ends; the join waits for
        // that before the error reaches the caller.
        thread_.join();
        disposed_.store(true);
        std::rethrow_exception(failure);
    }
}

RenderThreadContext::~RenderThreadContext() {
    // An exception leaving a destructor would end the program, so a failure raised by Dispose is
    // logged instead. A caller who wants to handle it calls Dispose first.
    try {
        Dispose();
    } catch (const std::exception& e) {
        WriteLogLine("graphics", fmt::format("The render thread had failed: {}", e.what()));
    }
}

void RenderThreadContext::RenderThreadMain() {
    SetCurrentThreadName(ThreadName);
    // Stored before the bind, so that from here on OnRenderThread recognises calls made on this
    // thread and they run at once; queued and awaited, they would wait for themselves.
    renderThread_.store(std::this_thread::get_id());
    {
        std::lock_guard lock(startLock_);
        try {
            device_->BindToRenderThread();
        } catch (...) {
            startFailure_ = std::current_exception();
        }
        started_ = true;
    }
    startSignal_.notify_all();
    if (startFailure_) {
        device_->Dispose();
        return;
    }

    // The thread takes everything queued at once and runs it outside the
    // lock, so callers rarely meet it at the lock.
    std::vector<RenderMessage*> running;
    bool stop = false;
    while (!stop) {
        {
            std::unique_lock lock(queueLock_);
            while (queue_.empty()) {
                // Execute records a failure on this same thread, so it is seen here on the next
                // pass without a signal. Testing the queue first lets messages still queued run
                // before the thread ends.
                if (failure_) break;
                queueSignal_.wait(lock);
            }
            if (queue_.empty()) break; // failed, and everything queued has run
            // running is empty at this point, so the swap leaves queue_ empty, and both vectors
            // keep their capacity for later rounds.
            running.swap(queue_);
        }
        for (RenderMessage* message : running) {
            if (message == nullptr) { // the stop marker, always the last entry
                stop = true;
                break;
            }
            message->Execute();
        }
        running.clear();
    }
    try {
        // Disposed on the thread that bound the device; an error is recorded so that Dispose can
        // raise it after the join.
        device_->Dispose();
    } catch (...) {
        RecordFailure(std::current_exception());
    }
}

RenderMessage* RenderThreadContext::AcquireMessage() {
    std::lock_guard lock(messagePoolLock_);
    if (!freeMessages_.empty()) {
        RenderMessage* message = freeMessages_.back();
        freeMessages_.pop_back();
        return message;
    }
    // The pool grows to the largest number of messages in use at once. They are held by pointer,
    // so their addresses stay valid when messages_ grows.
    messages_.push_back(std::make_unique<RenderMessage>(*this));
    return messages_.back().get();
}

void RenderThreadContext::ReleaseMessage(RenderMessage* message) {
    std::lock_guard lock(messagePoolLock_);
    freeMessages_.push_back(message);
}

void RenderThreadContext::Enqueue(RenderMessage* message) {
    bool wake = false;
    {
        std::lock_guard lock(queueLock_);
        // A recorded failure comes before the disposed error, so callers see the cause even after
        // Dispose.
        if (failure_) std::rethrow_exception(failure_);
        if (stopping_) throw ObjectDisposedError("RenderThreadContext");
        queue_.push_back(message);
        // Only a push onto an empty queue has to wake the thread. If three messages arrive before
        // it wakes, the sizes are 1, 2 and 3: the first push signals, and one swap takes all
        // three.
        wake = queue_.size() == 1;
    }
    if (wake) queueSignal_.notify_one();
}

void RenderThreadContext::EnqueueOrRelease(RenderMessage* message) {
    try {
        Enqueue(message);
    } catch (...) {
        message->Reset();
        ReleaseMessage(message);
        throw;
    }
}

void RenderThreadContext::SendAndWait(RenderMessage* message) {
    EnqueueOrRelease(message);
    try {
        // This ends only after Execute is done with the callable, so the references that Send
        // captured into the caller's frame stay valid while it runs.
        message->AwaitResult();
    } catch (...) {
        ReleaseMessage(message);
        throw;
    }
    ReleaseMessage(message);
}

void RenderThreadContext::RecordFailure(std::exception_ptr failure) {
    std::lock_guard lock(queueLock_);
    if (!failure_) failure_ = std::move(failure); // the first failure stays
}

std::exception_ptr RenderThreadContext::RecordedFailure() const {
    std::lock_guard lock(queueLock_);
    return failure_;
}

void RenderThreadContext::Dispose() {
    if (disposed_.exchange(true)) return;
    if (OnRenderThread()) {
        // The thread cannot join itself, so the flag is put back and another thread can still
        // dispose the context.
        disposed_.store(false);
        throw InvalidOperationError("The render thread cannot stop itself");
    }
    // The stop marker goes in even after a failure, so the thread always
    // ends and is joined before the failure is raised here.
    {
        std::lock_guard lock(queueLock_);
        stopping_ = true;
        queue_.push_back(nullptr);
    }
    queueSignal_.notify_one();
    if (thread_.joinable()) thread_.join();
    // Read after the join, so it also covers errors from calls that were still queued and from
    // disposing the device.
    if (std::exception_ptr failure = RecordedFailure()) std::rethrow_exception(failure);
}

VertexArray RenderThreadContext::TakeArray(int32_t vertexSize, int32_t length) {
    {
        std::lock_guard lock(arrayPoolLock_);
        std::vector<VertexArray>& stack = arrayPools_[vertexSize];
        // With a batch size of 1000, a length of 400 takes a pooled array of 1000 or makes a new
        // one, while 3000 makes an array of 3000 that ReturnArray will not keep. A pooled array is
        // not cleared here.
        if (length <= vertexBatchSize_ && !stack.empty()) {
            VertexArray array = std::move(stack.back());
            stack.pop_back();
            return array;
        }
    }
    return VertexArray(vertexSize, std::max(length, vertexBatchSize_));
}

void RenderThreadContext::ReturnArray(VertexArray&& array) {
    // TakeArray hands out a pooled array without looking at its length, which relies on this test
    // letting in exact batch-size arrays only.
    if (array.Length() != vertexBatchSize_) return;
    VertexArray kept = std::move(array);
    std::lock_guard lock(arrayPoolLock_);
    arrayPools_[kept.VertexSize()].push_back(std::move(kept));
}

std::string RenderThreadContext::GlVersionText() {
    // A plain device pointer is enough in these calls, because the render thread is joined before
    // device_ is destroyed.
    return Send([device = device_.get()] { return device->GlVersionText(); });
}

void RenderThreadContext::Clear() {
    Send([device = device_.get()] { device->Clear(); });
}

void RenderThreadContext::ClearDepthBuffer() {
    Post([device = device_.get()] { device->ClearDepthBuffer(); });
}

void RenderThreadContext::EnableDepthBuffer() {
    Post([device = device_.get()] { device->EnableDepthBuffer(); });
}

void RenderThreadContext::DisableDepthBuffer() {
    Post([device = device_.get()] { device->DisableDepthBuffer(); });
}

std::unique_ptr<FrameBufferApi> RenderThreadContext::CreateFrameBuffer(Int2Pair size) {
    return CreateFrameBuffer(size, ArgbColor(0));
}

std::unique_ptr<FrameBufferApi> RenderThreadContext::CreateFrameBuffer(Int2Pair size, ArgbColor clearColour) {
    // One Send covers both the texture and the buffer, so the caller waits once.
    return Send([this, size, clearColour]() -> std::unique_ptr<FrameBufferApi> {
        // On the render thread, so this runs at once and gives a proxy.
        std::shared_ptr<TextureApi> texture = CreateTexture();
        return std::make_unique<FrameBufferProxy>(*this, device_->CreateFrameBuffer(size, texture, clearColour));
    });
}

std::unique_ptr<ShaderApi> RenderThreadContext::CreateShader(const ShaderSourceSet& sources) {
    // The sources are captured by reference, which holds because the caller waits until the shader
    // is made.
    return Send([this, &sources]() -> std::unique_ptr<ShaderApi> {
        return std::make_unique<ShaderProxy>(*this, device_->CreateShader(sources));
    });
}

std::shared_ptr<TextureApi> RenderThreadContext::CreateTexture() {
    return Send([this]() -> std::shared_ptr<TextureApi> {
        return std::make_shared<TextureProxy>(*this, device_->CreateTexture());
    });
}

std::unique_ptr<VertexBufferApi> RenderThreadContext::CreateVertexBuffer(int32_t vertexSize, int32_t length) {
    // The GL object and its proxy are both made on the render thread. An error in creation goes to
    // the caller and is not recorded as the context's failure.
    return Send([this, vertexSize, length]() -> std::unique_ptr<VertexBufferApi> {
        return std::make_unique<VertexBufferProxy>(*this, device_->CreateVertexBuffer(vertexSize, length));
    });
}

std::unique_ptr<IndexBufferApi> RenderThreadContext::CreateIndexBuffer(std::span<const uint32_t> indices) {
    // The caller waits, so its indices need no copy.
    return Send([this, indices]() -> std::unique_ptr<IndexBufferApi> {
        return std::make_unique<IndexBufferProxy>(*this, device_->CreateIndexBuffer(indices));
    });
}

VertexArray RenderThreadContext::RentArray(int32_t vertexSize, int32_t length) { return TakeArray(vertexSize, length); }

void RenderThreadContext::EnableScissor(int32_t x, int32_t y, int32_t width, int32_t height) {
    Post([device = device_.get(), x, y, width, height] { device->EnableScissor(x, y, width, height); });
}

void RenderThreadContext::DisableScissor() {
    Post([device = device_.get()] { device->DisableScissor(); });
}

// Queue order keeps this draw behind the uploads and state changes the same caller queued before
// it.
void RenderThreadContext::DrawPrimitives(PrimitiveKind kind, int32_t first, int32_t count) {
    Post([device = device_.get(), kind, first, count] { device->DrawPrimitives(kind, first, count); });
}

void RenderThreadContext::DrawElements(int32_t count, int32_t offset) {
    Post([device = device_.get(), count, offset] { device->DrawElements(count, offset); });
}

void RenderThreadContext::Present() {
    // The caller does not wait for the frame to be presented; an error here surfaces in a later
    // call from another thread.
    Post([device = device_.get()] { device->Present(); });
}

void RenderThreadContext::SetBlendMode(BlendKind mode) {
    Post([device = device_.get(), mode] { device->SetBlendMode(mode); });
}

void RenderThreadContext::SetVerticalSync(bool enabled) {
    Post([device = device_.get(), enabled] { device->SetVerticalSync(enabled); });
}

} // namespace Veltor::Platforms
