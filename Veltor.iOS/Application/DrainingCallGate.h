#pragma once

// Owns a disposable resource and a handler built on it, forwards calls to
// the handler while open, refuses them once closing, and on disposal waits
// until no forwarded call is still starting before it disposes the
// resource. Calls on any thread may race with disposal safely. Only the
// start of a call is counted: work the handler's result does later must not
// use the resource once it may be disposed.
//
// Protocol supplies the types and operations:
//   Resource (Dispose()), Handler (CallAsync(request, subject, context)
//   -> std::shared_future<Result>), Option, Request, Subject, Context, Result;
//   static Handler CreateHandler(std::shared_ptr<Resource>, const Option&);
//   static bool IsApplicable(const Request&, const Subject*);
//   static Result NotApplicable();
//   static std::optional<Result> PreCheck(const Request&, const Subject*, const Context*);
//   static bool IsFinal(const Result&, bool flag);
//   static Result Refused();

#include "Veltor.Game/Support/Errors.h"

#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <optional>

namespace Veltor::iOS {

template <class Protocol>
class DrainingCallGate {
public:
    using Resource = typename Protocol::Resource;
    using Handler = typename Protocol::Handler;
    using Request = typename Protocol::Request;
    using Subject = typename Protocol::Subject;
    using Context = typename Protocol::Context;
    using Result = typename Protocol::Result;
    using AsyncResult = std::shared_future<Result>;

    DrainingCallGate(std::shared_ptr<Resource> resource, const typename Protocol::Option& option)
        : resource_(Require(std::move(resource))), handler_(MakeHandler(option)) {}
    DrainingCallGate(const DrainingCallGate&) = delete;
    DrainingCallGate& operator=(const DrainingCallGate&) = delete;

    AsyncResult CallAsync(const Request& request, const Subject* subject, const Context* context) {
        if (subject == nullptr || !Protocol::IsApplicable(request, subject)) return Ready(Protocol::NotApplicable());
        std::optional<Result> pre = Protocol::PreCheck(request, subject, context);
        if (pre && Protocol::IsFinal(*pre, false)) return Ready(*pre);
        {
            std::lock_guard lock(lock_);
            if (closing_ || closed_ || !resource_) return Ready(Protocol::Refused());
            ++activeCalls_;
        }
        AsyncResult result;
        try {
            result = handler_->CallAsync(request, subject, context);
        } catch (...) {
            if (subject == nullptr || !Protocol::IsApplicable(request, subject))
                result = Ready(Protocol::NotApplicable());
            else
                result = Ready(pre ? *pre : Protocol::Refused());
        }
        {
            std::lock_guard lock(lock_);
            if (--activeCalls_ == 0) changed_.notify_all();
        }
        return result;
    }

    void Dispose() {
        std::shared_ptr<Resource> taken;
        {
            std::unique_lock lock(lock_);
            if (closed_) return;
            if (closing_) {
                changed_.wait(lock, [&] { return closed_; });
                return;
            }
            closing_ = true;
            changed_.wait(lock, [&] { return activeCalls_ == 0; });
            taken = std::move(resource_);
        }
        struct Close {
            DrainingCallGate& gate;
            ~Close() {
                std::lock_guard lock(gate.lock_);
                gate.closed_ = true;
                gate.closing_ = false;
                gate.changed_.notify_all();
            }
        } close{*this};
        if (taken) taken->Dispose();
    }

    bool IsClosed() const {
        std::lock_guard lock(lock_);
        return closed_;
    }

private:
    static std::shared_ptr<Resource> Require(std::shared_ptr<Resource> resource) {
        if (!resource) throw ArgumentNullError("resource");
        return resource;
    }
    std::unique_ptr<Handler> MakeHandler(const typename Protocol::Option& option) {
        try {
            return std::make_unique<Handler>(Protocol::CreateHandler(resource_, option));
        } catch (...) {
            std::shared_ptr<Resource> resource = std::move(resource_);
            resource->Dispose();
            throw;
        }
    }
    static AsyncResult Ready(Result value) {
        std::promise<Result> promise;
        promise.set_value(std::move(value));
        return promise.get_future().share();
    }

    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::shared_ptr<Resource> resource_;
    const std::unique_ptr<Handler> handler_;
    int32_t activeCalls_ = 0;
    bool closing_ = false;
    bool closed_ = false;
};

} // namespace Veltor::iOS
