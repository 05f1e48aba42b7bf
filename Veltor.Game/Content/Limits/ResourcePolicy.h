#pragma once

// The resource limits under which imported or downloaded content is read:
// five limit groups, so that a malformed or hostile file cannot make a reader
// reserve or inflate unbounded amounts of memory. The package readers' read
// context carries one; the images group bounds image decoding, the others
// are applied by the storage library's readers.

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Content/Limits/LimitGroup1.h"
#include "Veltor.Game/Content/Limits/LimitGroup3.h"
#include "Veltor.Game/Content/Limits/LimitGroup4.h"
#include "Veltor.Game/Content/Limits/LimitGroup5.h"
#include "Veltor.Game/Content/Limits/LimitRecord.h"

#include <array>
#include <memory>
#include <string_view>
#include <tuple>

namespace Veltor {

class ResourcePolicy final : public LimitRecord<ResourcePolicy> {
public:
    // ArgumentNullError naming the first absent group.
    ResourcePolicy(std::shared_ptr<const LimitGroup1> group1, std::shared_ptr<const ImageDecodeLimits> images,
                   std::shared_ptr<const LimitGroup3> group3, std::shared_ptr<const LimitGroup4> group4,
                   std::shared_ptr<const LimitGroup5> group5);

    // The storage library's default policy: every group's defaults, with
    // ImageDecodeLimits::Default() as the images group.
    static const std::shared_ptr<const ResourcePolicy>& Default();

    // Never null.
    const std::shared_ptr<const LimitGroup1>& Group1() const noexcept { return group1_; }
    const std::shared_ptr<const ImageDecodeLimits>& Images() const noexcept { return images_; }
    const std::shared_ptr<const LimitGroup3>& Group3() const noexcept { return group3_; }
    const std::shared_ptr<const LimitGroup4>& Group4() const noexcept { return group4_; }
    const std::shared_ptr<const LimitGroup5>& Group5() const noexcept { return group5_; }

    static constexpr std::string_view TypeName = "ResourcePolicy";
    static constexpr std::array<std::string_view, 5> FieldNames = {"group1", "images", "group3", "group4", "group5"};
    auto Fields() const noexcept { return std::tie(group1_, images_, group3_, group4_, group5_); }

private:
    std::shared_ptr<const LimitGroup1> group1_;
    std::shared_ptr<const ImageDecodeLimits> images_;
    std::shared_ptr<const LimitGroup3> group3_;
    std::shared_ptr<const LimitGroup4> group4_;
    std::shared_ptr<const LimitGroup5> group5_;
};

} // namespace Veltor
