#pragma once

// A gatherer's note of each unit of the linked resource type it takes from
// the world's linked resource layer, for whoever watches the match (the
// headless match report counts harvests). It makes the LinkedHarvestNotice.
//
//     LinkedHarvestNotice:

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>

namespace Veltor::Tesk {

class LinkedHarvestNoticeConfig : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
