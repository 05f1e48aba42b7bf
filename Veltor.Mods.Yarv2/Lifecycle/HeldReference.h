#pragma once

// One settable reference and the configuration it was made from; no
// behaviour of its own.

#include "Veltor.Game/Support/Types/Object.h"

#include <memory>

namespace Veltor::Yarv2 {

class HeldReferenceConfig;

class HeldReference final : public Object {
public:
    explicit HeldReference(const HeldReferenceConfig* config) : config_(config) {}

    const HeldReferenceConfig* Config() const noexcept { return config_; }
    void SetConfig(const HeldReferenceConfig* config) noexcept { config_ = config; }
    const std::shared_ptr<Object>& Reference() const noexcept { return reference_; }
    void SetReference(std::shared_ptr<Object> reference) noexcept { reference_ = std::move(reference); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const HeldReferenceConfig* config_;
    std::shared_ptr<Object> reference_;
};

} // namespace Veltor::Yarv2
