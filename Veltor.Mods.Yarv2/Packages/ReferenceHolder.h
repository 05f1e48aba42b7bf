#pragma once

// One shared reference that can be set later, for a value that is known
// only after its holder is handed out.

#include <memory>
#include <utility>

namespace Veltor::Yarv2 {

template <class T>
class ReferenceHolder {
public:
    const std::shared_ptr<T>& Get() const noexcept { return value_; }
    void Set(std::shared_ptr<T> value) noexcept { value_ = std::move(value); }

private:
    std::shared_ptr<T> value_;
};

} // namespace Veltor::Yarv2
