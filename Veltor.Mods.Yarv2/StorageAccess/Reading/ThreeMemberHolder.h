#pragma once

// Three required parts held together, for a walk that passes one object
// where its step needs three.

#include "Veltor.Game/Support/Errors.h"

#include <memory>

namespace Veltor::Yarv2 {

template <typename A, typename B, typename C>
class ThreeMemberHolder {
public:
    // ArgumentNullError naming the first absent part.
    ThreeMemberHolder(std::shared_ptr<A> first, std::shared_ptr<B> second, std::shared_ptr<C> third)
        : first_(std::move(first)), second_(std::move(second)), third_(std::move(third)) {
        if (!first_) throw ArgumentNullError("first");
        if (!second_) throw ArgumentNullError("second");
        if (!third_) throw ArgumentNullError("third");
    }

    const std::shared_ptr<A>& First() const noexcept { return first_; }
    const std::shared_ptr<B>& Second() const noexcept { return second_; }
    const std::shared_ptr<C>& Third() const noexcept { return third_; }

private:
    std::shared_ptr<A> first_;
    std::shared_ptr<B> second_;
    std::shared_ptr<C> third_;
};

} // namespace Veltor::Yarv2
