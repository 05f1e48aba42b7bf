/*
 * Produces the arcs that link a controller with what it controls. Created looks up the entity's
 * two control components once, and Renderables reads their current links at each drawing, so arcs
 * appear and vanish with control itself. Both directions share ArcColour and the Arc helper, which
 * lifts both ends by the same offset.
 */
#include "Veltor.Mods.Yarv2/Drawing/ControlArc.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Mods.Common/DrawItems/ArcDrawItem.h"
#include "Veltor.Mods.Yarv2/Control/ControlSource.h"
#include "Veltor.Mods.Yarv2/Control/ControlledEntity.h"

#include <memory>

namespace Veltor::Yarv2 {

void ControlArc::Created(SimEntity& entity) {
    source_ = entity.GetOrDefault<ControlSource>();
    controlled_ = entity.GetOrDefault<ControlledEntity>();
}

ArgbColor ControlArc::ArcColour(const SimEntity& entity) const {
    // An entity without an owner falls back to the configured colour even when UseOwnerColor is
    // set.
    const ArgbColor rgb =
        config_->UseOwnerColor && entity.Owner() != nullptr ? entity.Owner()->Colour() : config_->Color;
    // The chosen colour's own alpha is masked off before the new one goes in: Transparency 128
    // over 0xFFFF0000 gives 0x80FF0000.
    return ArgbColor((static_cast<uint32_t>(config_->Transparency) << 24) | (rgb.Argb & 0xFFFFFFu));
}

RenderablePtr ControlArc::Arc(const SimEntity& from, const SimEntity& to, ArgbColor colour) const {
    const ControlArcConfig& c = *config_;
    return std::make_shared<Common::ArcDrawItem>(from.CenterPosition() + c.Offset, to.CenterPosition() + c.Offset,
                                                 c.ZOffset, c.Angle, c.Width, c.Segments, colour);
}

RenderableList ControlArc::Renderables(const SimEntity& entity, const WorldDrawView&) const {
    RenderableList arcs;
    const ArgbColor colour = ArcColour(entity);
    // The controller role takes precedence. An entity with both components draws only its outgoing
    // arcs, and none at all while it controls nothing, because this branch returns either way.
    if (source_ != nullptr) {
        for (const std::shared_ptr<SimEntity>& held : source_->Controlled())
            if (held->InWorld()) arcs.push_back(Arc(entity, *held, colour));
        return arcs;
    }
    // The arc still runs from master to controlled entity, so its ends keep the same order
    // whichever side draws it.
    if (controlled_ != nullptr)
        if (const std::shared_ptr<SimEntity> master = controlled_->Master(); master != nullptr && master->InWorld())
            arcs.push_back(Arc(*master, entity, colour));
    return arcs;
}

const TypeInfo& ControlArc::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ControlArc>("ControlArc").Interface<CreatedListener>().Interface<RenderSource>();
    return info;
}

} // namespace Veltor::Yarv2
