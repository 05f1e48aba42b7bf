#pragma once

// An owner's member callback over its own list: each run removes the
// elements the owner's test drops, passing the list operation a callback
// bound to this object. The callback is made on the first run and kept, so
// every later run hands over the same one.

#include "Veltor.Game/Support/Errors.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Veltor::Tesk {

template <class T>
class BoundListOwner {
public:
    virtual ~BoundListOwner() = default;
    virtual std::vector<T>& Items() = 0;
    virtual bool Drops(const T& item) const = 0;
};

template <class T>
class BoundListCallback {
public:
    using Callback = std::function<bool(const T&)>;

    explicit BoundListCallback(BoundListOwner<T>* owner) : owner_(owner) {}
    // The kept callback refers to this object.
    BoundListCallback(const BoundListCallback&) = delete;
    BoundListCallback& operator=(const BoundListCallback&) = delete;

    // The number of elements removed (NullReferenceError without an owner).
    std::size_t Run() {
        if (owner_ == nullptr) throw NullReferenceError("The list callback has no owner.");
        if (!callback_) callback_ = std::make_unique<Callback>([this](const T& item) { return owner_->Drops(item); });
        return std::erase_if(owner_->Items(), *callback_);
    }
    // Null until the first run.
    const Callback* KeptCallback() const noexcept { return callback_.get(); }

private:
    BoundListOwner<T>* owner_;
    std::unique_ptr<Callback> callback_;
};

} // namespace Veltor::Tesk
