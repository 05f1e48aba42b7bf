#pragma once

// Two small settings holders whose text fields start at fixed texts, so
// that rules that give none of them still read sensible values.

#include "Veltor.Game/Support/Object.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor::Common {

class TwoTextDefaults : public Object {
public:
    std::string Title = "Untitled";
    std::optional<std::string> Subtitle;
    std::string Description = "No description.";

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class SixTextDefaults : public Object {
public:
    std::string Title = "Untitled";
    std::string Author = "Unknown author";
    std::string Description = "No description.";
    std::string Category = "General";
    std::string Version = "1.0";
    std::string Website = "";

    int32_t Revision() const noexcept { return revision_; }
    void SetRevision(int32_t revision) noexcept { revision_ = revision; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t revision_ = 0;
};

} // namespace Veltor::Common
