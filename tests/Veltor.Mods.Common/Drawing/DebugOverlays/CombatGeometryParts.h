#pragma once

// Stand-ins for what the combat geometry overlay reads: the world's switch,
// shot blockers of a height, and hit shapes whose markers (one dot) and
// outline (two dots) come in colours that name the shape.

#include "Veltor.Mods.Common/Combat/Warheads/ImpactOverlay.h"
#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"
#include "Veltor.Mods.Common/DrawItems/GradientLineItem.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/HitShapeDebugSource.h"
#include "Veltor.Mods.Common/Interfaces/ProjectileBlocking.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <memory>

namespace Veltor::Common::Testing {

class GeometrySwitch final : public Object, public CombatGeometrySwitch {
public:
    explicit GeometrySwitch(const bool* on) : on_(on) {}
    bool ShowsCombatGeometry() const override { return *on_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<GeometrySwitch>("OverlayTestSwitch").Interface<CombatGeometrySwitch>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const bool* on_;
};

class HeightBlocker final : public Object, public ProjectileBlocking {
public:
    HeightBlocker(int32_t height, bool enabled) : height_(height), enabled_(enabled) {}
    WorldLength BlockingHeight() const override { return WorldLength(height_); }
    int32_t BlockedRelations() const override { return 7; }
    bool IsBlockingEnabled() const override { return enabled_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<HeightBlocker>("OverlayTestBlocker").Interface<ProjectileBlocking>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t height_;
    bool enabled_;
};

// Yields `count` dots at the entity's centre in the colour.
class DotItems final : public DrawItemProducer {
public:
    DotItems(Int3Position at, ArgbColor colour, int32_t count) : at_(at), colour_(colour), count_(count) {}

protected:
    std::shared_ptr<DrawItemProducer> Fresh() const override {
        return std::make_shared<DotItems>(at_, colour_, count_);
    }
    RenderablePtr Produce(int32_t step) override {
        if (step >= count_) return nullptr;
        return std::make_shared<GradientLineItem>(at_, at_, 1.0f, colour_);
    }

private:
    Int3Position at_;
    ArgbColor colour_;
    int32_t count_;
};

// A hit shape whose markers are one dot and whose outline two, in colours
// that name the shape.
class DebugShape final : public Object, public HitShapeDebugSource {
public:
    explicit DebugShape(uint32_t id) : id_(id) {}
    std::shared_ptr<DrawItemProducer> PositionMarkers(const SimEntity& entity) const override {
        return std::make_shared<DotItems>(entity.CenterPosition(), ArgbColor(0xFF000000u | (id_ << 8)), 1);
    }
    std::shared_ptr<DrawItemProducer> DebugOverlay(const SimEntity& entity, WorldRenderer*) const override {
        return std::make_shared<DotItems>(entity.CenterPosition(), ArgbColor(0xFF000000u | (id_ << 8) | 1u), 2);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<DebugShape>("OverlayTestShape").Interface<HitShapeDebugSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    uint32_t id_;
};

} // namespace Veltor::Common::Testing
