/*
 * Ties a raised span piece to the cells it covers. Creation looks up the world's grid and layer
 * and works out the cells; entering the world then claims and opens them, and leaving releases and
 * closes them. Both changes end with a pass that kills whoever can no longer stay. Creation must
 * therefore come first, since the later steps use the grid and layer pointers unchecked.
 */
#include "Veltor.Mods.Common/Spans/RaisedSpanPiece.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Movement/Layers/CustomLayerCells.h"
#include "Veltor.Mods.Common/Spans/CellOwnerGrid.h"
#include "Veltor.Mods.Common/Spans/StrandedEntities.h"

#include <fmt/format.h>

namespace Veltor::Common {

// An empty name falls back to the default weapon, so a piece configured without one is still
// resolved. The rules must be loaded before a demolition asks for PieceWeapon, which is null until
// then.
void RaisedSpanPieceConfig::ResolveWeapon(const SpanWeaponTable& weapons) {
    PieceWeapon =
        ResolveSpanWeapon(weapons, PieceWeaponName.empty() ? DefaultWeaponName : PieceWeaponName, "raised span piece");
}

void RaisedSpanPieceConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner&) {
    ResolveWeapon(rules.Weapons());
}

std::unique_ptr<Object> RaisedSpanPieceConfig::Create(EntityInitContext&) const {
    return std::make_unique<RaisedSpanPiece>(this);
}

const TypeInfo& RaisedSpanPieceConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RaisedSpanPieceConfig>("RaisedSpanPieceConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("Name", &RaisedSpanPieceConfig::Name)
                                      .Field("PieceKind", &RaisedSpanPieceConfig::PieceKind)
                                      .Field("PieceOffsets", &RaisedSpanPieceConfig::PieceOffsets)
                                      .Field("LinkOffsets", &RaisedSpanPieceConfig::LinkOffsets)
                                      .Field("PieceWeaponName", &RaisedSpanPieceConfig::PieceWeaponName)
                                      .Field("PieceDamageKinds", &RaisedSpanPieceConfig::PieceDamageKinds)
                                      .Creatable();
    return info;
}

RaisedSpanPiece::RaisedSpanPiece(const RaisedSpanPieceConfig* config)
    : HealthSpanPiece("raised span piece"), config_(config) {
    // Checked once here because Config(), Kind() and LinkOffsets() dereference the pointer without
    // a test.
    if (config == nullptr) throw NullReferenceError("A raised span piece needs its configuration.");
}

void RaisedSpanPiece::Created(SimEntity& entity) {
    SimEntity* worldEntity = entity.World().WorldEntity();
    grid_ = CellOwnerGrid::Of(entity.World());
    // A world without a world entity is treated like one without the layer, so both end in the
    // same error below.
    layer_ = worldEntity != nullptr ? worldEntity->GetOrDefault<CustomLayerCells>() : nullptr;
    // Names only the first thing missing: with neither grid nor layer, the message speaks of the
    // grid.
    const char* missing = grid_ == nullptr    ? "the world's cell owner grid"
                          : layer_ == nullptr ? "the world's custom movement layer"
                                              : nullptr;
    if (missing != nullptr)
        throw InvalidOperationError(
            fmt::format("The raised span piece of '{}' needs {}.", entity.DescriptorNameForMessages(), missing));
    BindEntity(entity);
    const PackedCell location = entity.Location();
    // Cleared first so that a repeated call does not double the cells. With the default offsets, a
    // piece at (10, 5) covers (9, 5), (10, 5) and (11, 5).
    pieceCells_.clear();
    for (CellOffset offset : config_->PieceOffsets) pieceCells_.push_back(location + offset);
}

// The kill pass comes last so that it runs with the cells already claimed and open.
void RaisedSpanPiece::AddedToWorld(SimEntity& entity) {
    grid_->ClaimCells(entity, pieceCells_);
    layer_->AddCells(pieceCells_);
    KillEntitiesThatCannotStay(entity);
}

// Uses the list stored at creation, not the current location, so exactly the cells that were
// claimed are released. The kill pass again follows the change, now with the cells closed.
void RaisedSpanPiece::RemovedFromWorld(SimEntity& entity) {
    grid_->ReleaseCells(entity, pieceCells_);
    layer_->RemoveCells(pieceCells_);
    KillEntitiesThatCannotStay(entity);
}

// Passes the raised layer, so the pass concerns those standing on the span and not those on the
// ground below it.
void RaisedSpanPiece::KillEntitiesThatCannotStay(SimEntity& entity) {
    KillStrandedEntities(entity, pieceCells_, config_->PieceDamageKinds, RaisedSpanPieceConfig::RaisedLayer);
}

const TypeInfo& RaisedSpanPiece::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RaisedSpanPiece>("RaisedSpanPiece")
                                      .Base<HealthSpanPiece>()
                                      .Interface<CreatedListener>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>();
    return info;
}

} // namespace Veltor::Common
