#pragma once

// A configuration whose component only carries it: its readers elsewhere in
// the rules decide what the names and the three values mean.

#include "Veltor.Mods.Common/Interfaces/ConfiguredComponentOf.h"

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <set>
#include <string>

namespace Veltor::Common {

class NamesAndValuesConfig final : public ComponentConfig {
public:
    std::set<std::string> Names;
    int32_t FirstValue = 20;
    int32_t SecondValue = 10;
    int32_t ThirdValue = 24;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class NamesAndValues final : public ConfiguredComponentOf<NamesAndValuesConfig> {
public:
    explicit NamesAndValues(const NamesAndValuesConfig& config) : ConfiguredComponentOf(&config) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
