#pragma once

// Two values kept together, whose second one is what the library's generic
// operations work on: Forward hands it, with the caller's argument, to the
// operation given.

#include <utility>

namespace Veltor::Yarv2 {

template <class First, class Second>
class StorageValuePair {
public:
    StorageValuePair(First first, Second second) : first_(std::move(first)), second_(std::move(second)) {}

    const First& FirstValue() const noexcept { return first_; }
    const Second& SecondValue() const noexcept { return second_; }

    template <class Operation, class Argument>
    decltype(auto) Forward(Operation&& operation, Argument&& argument) const {
        return std::forward<Operation>(operation)(second_, std::forward<Argument>(argument));
    }

    bool operator==(const StorageValuePair&) const = default;

private:
    First first_;
    Second second_;
};

} // namespace Veltor::Yarv2
