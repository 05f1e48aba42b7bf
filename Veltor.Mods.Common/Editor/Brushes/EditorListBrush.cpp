/*
 * One class serves two uses: default-constructed and given to Init, it filters candidates into a
 * list; constructed with a view, it paints resources. A null view_ marks the list use, and the
 * tick, preview and mouse methods then do nothing. When painting, left-button events gather cells
 * in stroke_, and the release files that stroke in the history and starts another. The preview is
 * rebuilt apart from this, as ticks find the pointer on another cell.
 */
#include "Veltor.Mods.Common/Editor/Brushes/EditorListBrush.h"

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceRenderer.h"
#include "Veltor.Mods.Common/Editor/History/EditHistory.h"
#include "Veltor.Mods.Common/Editor/Brushes/EditorCandidate.h"
#include "Veltor.Mods.Common/Editor/EditorWorldPart.h"
#include "Veltor.Mods.Common/Editor/EditorWorldViewControl.h"
#include "Veltor.Mods.Common/Editor/Actions/ResourcePaintAction.h"
#include "Veltor.Mods.Common/Editor/Layers/EditedResourceLayer.h"

#include <utility>

namespace Veltor::Common {

EditorListBrush::EditorListBrush() = default;
EditorListBrush::~EditorListBrush() = default;

// The source's candidates and start value are taken once here, so a later RefreshCandidates
// repeats the lookup but filters the same candidates. The source and the renderer must be set
// before the refresh, which throws without them.
void EditorListBrush::Init(const EditorCandidateSource& source, std::string subject, WorldRenderer& renderer) {
    source_ = &source;
    subject_ = std::move(subject);
    renderer_ = &renderer;
    listed_.clear();
    candidates_ = source.Candidates();
    value_ = source.StartValue();
    RefreshCandidates();
}

EditorListBrush::CandidateFilter EditorListBrush::AcceptsCandidate(std::string found, int32_t amount) const {
    if (renderer_ == nullptr) throw NullReferenceError("The list brush has not been set up.");
    // The filter holds the brush by pointer, so it must not outlive it. What was found and its
    // amount are fixed in the filter, while the subject and the renderer are read from the brush
    // at each call.
    return [brush = this, found = std::move(found), amount](const EditorCandidate* candidate) {
        if (candidate == nullptr) throw NullReferenceError("A list brush candidate is absent.");
        return candidate->Accepts(*brush->renderer_, brush->subject_, found, amount);
    };
}

void EditorListBrush::RefreshCandidates() {
    if (source_ == nullptr) throw NullReferenceError("The list brush has not been set up.");
    auto [found, amount] = source_->Lookup(value_);
    const CandidateFilter accepts = AcceptsCandidate(std::move(found), amount);
    listed_.clear();
    for (const std::shared_ptr<const EditorCandidate>& candidate : candidates_)
        if (accepts(candidate.get())) listed_.push_back(candidate);
}

EditorListBrush::EditorListBrush(EditorWorldViewControl& view, std::string type, WorldRenderer& renderer)
    : subject_(std::move(type)), renderer_(&renderer), world_(&renderer.World()), view_(&view),
      history_(&RequireWorldEntityPart<EditHistory>(renderer, "The editor's resource brush")),
      layer_(EditedResourceLayer(renderer.World())) {
    if (layer_ == nullptr) throw NullReferenceError("The editor's resource brush needs a resource layer on the world.");
    if (world_->Map() == nullptr) throw NullReferenceError("The editor's resource brush needs a world with a map.");
    // Gathered before the first UpdatePreview, which would otherwise have no renderer to ask and
    // leave the preview empty.
    for (ResourceRenderer& resources : world_->WorldEntity()->All<ResourceRenderer>())
        resourceRenderers_.push_back(&resources);
    cell_ = CellUnderLastPointer(renderer);
    UpdatePreview();
    stroke_ = std::make_shared<ResourcePaintAction>(subject_, *layer_);
}

void EditorListBrush::TickRender(WorldRenderer& renderer) {
    if (!IsResourceBrush()) return;
    const PackedCell cell = CellUnderLastPointer(renderer);
    // A resting pointer costs no rebuild. The constructor therefore has to build the first preview
    // itself, since this test passes only once the cell differs.
    if (cell == cell_) return;
    cell_ = cell;
    UpdatePreview();
}

void EditorListBrush::UpdatePreview() {
    if (!IsResourceBrush()) return;
    // A fresh list: the one handed to the last frame may still be drawn.
    auto preview = std::make_shared<RenderableList>();
    const Int3Position centre = world_->Map()->CellCentre(cell_);
    for (ResourceRenderer* resources : resourceRenderers_)
        for (const SpriteDrawItem& item : resources->RenderPreview(*renderer_, subject_, centre))
            preview->push_back(SpriteDrawItemRenderable::Make(item));
    preview_ = std::move(preview);
}

bool EditorListBrush::HandleMouse(const PointerInput& input) {
    if (!IsResourceBrush()) return false;
    if (input.Buttons == PointerButtons::Right) {
        if (input.Kind != PointerEventKind::Up) return false;
        view_->SetCurrentTool(nullptr);
        return true;
    }
    if (input.Buttons != PointerButtons::Left) return false;
    const PackedCell cell = renderer_->Viewport().ViewToWorld(input.Position);
    // Press and movement alike paint; only the release ends the stroke. Dragging over three cells
    // of which the layer refuses the second gives two Paint calls and, on release, one history
    // entry.
    if (input.Kind != PointerEventKind::Up) {
        if (layer_->CanAddResource(subject_, cell, true)) {
            // The contents are read before Paint runs, so the stroke receives what the cell held
            // up to then.
            stroke_->Paint({cell, layer_->ContentsAt(cell), subject_});
            painting_ = true;
        }
    } else if (painting_) {
        history_->Add(stroke_);
        // The history now shares the filed stroke, so the next press needs its own object or it
        // would add cells to an edit already filed.
        stroke_ = std::make_shared<ResourcePaintAction>(subject_, *layer_);
        painting_ = false;
    }
    return true;
}

} // namespace Veltor::Common
