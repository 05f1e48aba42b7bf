#pragma once

// The settings of an entity that goes into damaged structures to repair
// them:
//
//     StructureRepairCommandComponent:
//         Cursor: repair-structure
//         EntryMode: 2
//
// BlockedCursor shows over a structure that qualifies but cannot be
// repaired now (undamaged, already under repair). The two notices and the
// entry mode go to the structure with the repairer.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Common {

class StructureRepairCommandComponentConfig final : public ComponentConfig {
public:
    static constexpr std::string_view DefaultCursor = "repair-structure";
    static constexpr std::string_view DefaultBlockedCursor = "repair-structure-blocked";

    std::string Voice;
    std::string Cursor{DefaultCursor};
    std::string BlockedCursor{DefaultBlockedCursor};
    std::optional<std::string> FirstNotice;
    std::optional<std::string> SecondNotice;
    ArgbColor LineColour{0xFFFFFF00};
    int32_t EntryMode = 2;

    StructureRepairCommandComponentConfig();

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
