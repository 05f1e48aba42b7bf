#pragma once

// One object a manifest carries along, never absent.

#include "Veltor.Game/Support/Errors.h"

#include <memory>

namespace Veltor::Yarv2 {

class ValueHolder {
public:
    // ArgumentNullError naming "value".
    explicit ValueHolder(std::shared_ptr<const void> value) : value_(std::move(value)) {
        if (!value_) throw ArgumentNullError("value");
    }

    const std::shared_ptr<const void>& Value() const noexcept { return value_; }

private:
    std::shared_ptr<const void> value_;
};

} // namespace Veltor::Yarv2
