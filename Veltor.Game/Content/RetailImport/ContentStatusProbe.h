#pragma once

// Inspects a retail content folder: which required files hold data.

#include "Veltor.Game/Content/RetailImport/ContentStatusInfo.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <filesystem>

namespace Veltor {

class ContentStatusProbe final : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Never fails: a missing or unreadable folder is Missing.
    ContentStatusInfo Inspect(const std::filesystem::path& contentFolder) const;
};

} // namespace Veltor
