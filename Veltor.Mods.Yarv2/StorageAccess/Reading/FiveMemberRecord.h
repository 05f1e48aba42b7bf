#pragma once

// Five parts handed on together as they were given, absent ones included.

#include <memory>

namespace Veltor::Yarv2 {

template <typename A, typename B, typename C, typename D, typename E>
class FiveMemberRecord {
public:
    FiveMemberRecord(std::shared_ptr<A> first, std::shared_ptr<B> second, std::shared_ptr<C> third,
                     std::shared_ptr<D> fourth, std::shared_ptr<E> fifth)
        : first_(std::move(first)), second_(std::move(second)), third_(std::move(third)), fourth_(std::move(fourth)),
          fifth_(std::move(fifth)) {}

    const std::shared_ptr<A>& First() const noexcept { return first_; }
    const std::shared_ptr<B>& Second() const noexcept { return second_; }
    const std::shared_ptr<C>& Third() const noexcept { return third_; }
    const std::shared_ptr<D>& Fourth() const noexcept { return fourth_; }
    const std::shared_ptr<E>& Fifth() const noexcept { return fifth_; }

private:
    std::shared_ptr<A> first_;
    std::shared_ptr<B> second_;
    std::shared_ptr<C> third_;
    std::shared_ptr<D> fourth_;
    std::shared_ptr<E> fifth_;
};

} // namespace Veltor::Yarv2
