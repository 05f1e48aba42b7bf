#pragma once

// Every layout expression of the package's layout files must compile: the
// values of the X, Y, Width and Height entries (exact keys, at any depth).
// Each value that does not is one error with the entry and the compiler's
// message. A layout file that does not open or parse raises out of Run.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Tooling/Lint/PackageLintCheck.h"

#include <array>
#include <span>
#include <string_view>

namespace Veltor {
class TextEntry;
}

namespace Veltor::Common {

class LayoutExpressionCheck final : public Object, public PackageLintCheck {
public:
    static constexpr std::array<std::string_view, 4> ExpressionKeys = {"X", "Y", "Width", "Height"};

    void Run(const Report& onError, const Report& onWarning, const ContentContext& content) override;

    static void CheckEntries(std::span<const TextEntry> entries, std::string_view fileName, const Report& onError);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
