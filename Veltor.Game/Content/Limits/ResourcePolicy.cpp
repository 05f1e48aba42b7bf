/*
 * Bundles five shared limit groups into one policy and refuses an absent one, which is why the
 * accessors can promise a pointer that is not null.
 */
#include "Veltor.Game/Content/Limits/ResourcePolicy.h"

#include "Veltor.Game/Support/Errors.h"

#include <utility>

namespace Veltor {

namespace {

template <class Group>
std::shared_ptr<const Group> RequireGroup(std::shared_ptr<const Group> group, const char* parameterName) {
    // Only presence is checked here, because the groups check their own values when they are
    // built.
    if (!group) throw ArgumentNullError(parameterName);
    return group;
}

} // namespace

ResourcePolicy::ResourcePolicy(std::shared_ptr<const LimitGroup1> group1,
                               std::shared_ptr<const ImageDecodeLimits> images,
                               std::shared_ptr<const LimitGroup3> group3, std::shared_ptr<const LimitGroup4> group4,
                               std::shared_ptr<const LimitGroup5> group5)
    : group1_(RequireGroup(std::move(group1), "group1")), images_(RequireGroup(std::move(images), "images")),
      group3_(RequireGroup(std::move(group3), "group3")), group4_(RequireGroup(std::move(group4), "group4")),
      group5_(RequireGroup(std::move(group5), "group5")) {}

const std::shared_ptr<const ResourcePolicy>& ResourcePolicy::Default() {
    // The groups are shared, not copied: the images group here is the very object that
    // ImageDecodeLimits::Default() returns, so comparing the two ends at the pointer test.
    static const std::shared_ptr<const ResourcePolicy> instance =
        std::make_shared<const ResourcePolicy>(LimitGroup1::Default(), ImageDecodeLimits::Default(),
                                               LimitGroup3::Default(), LimitGroup4::Default(), LimitGroup5::Default());
    return instance;
}

} // namespace Veltor
