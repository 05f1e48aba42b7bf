/*
 * Settles the facing count of one entity and remembers it. A count already set or found wins, then
 * the configured one, then the one from the kind's provider.
 */
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Geometry/BodyFacingProvider.h"

#include <fmt/format.h>

namespace Veltor::Common {

ModelFrameView::ModelFrameView(const ModelFrameConfig& config, const EntityDescriptor* descriptor, std::string faction)
    : config_(&config), descriptor_(descriptor), faction_(std::move(faction)) {}

int32_t ModelFrameView::FacingCount() const {
    // SetFacingCount fills the same optional, so a count set by the body ends the search here.
    if (facingCount_) return *facingCount_;
    if (config_->FacingCount >= 0) {
        facingCount_ = config_->FacingCount;
        return *facingCount_;
    }
    const BodyFacingProvider* provider =
        descriptor_ == nullptr ? nullptr : descriptor_->GetConfigOrDefault<BodyFacingProvider>();
    // A null descriptor ends here as well, so descriptor_ can be dereferenced below. Nothing is
    // cached on a throw, and the next call searches again.
    if (provider == nullptr)
        throw InvalidOperationError(
            fmt::format("The entity type {} has a model frame but nothing that gives its facings.",
                        descriptor_ == nullptr ? std::string("(none)") : descriptor_->Name()));
    facingCount_ = provider->BodyFacingCount(*descriptor_, faction_);
    return *facingCount_;
}

const TypeInfo& ModelFrameView::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ModelFrameView>("ModelFrameView");
    return info;
}

} // namespace Veltor::Common
