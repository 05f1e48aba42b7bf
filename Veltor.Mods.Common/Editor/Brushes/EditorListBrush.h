#pragma once

// A brush that lists the candidates of its source that fit its subject at
// its value: RefreshCandidates looks once up what stands at the value and
// keeps, in source order, every candidate that accepts it (AcceptsCandidate).
//
// Made for an editor view, it is the map editor's resource brush: its
// subject is a resource type, previewed on the cell under the pointer
// (rebuilt only when that cell changes) by every resource renderer of the
// world. While the left button is held it paints each cell passed over that
// the resource layer accepts the type on, at the type's largest density;
// the release makes the stroke one undoable edit when it painted anything.
// The right button's release hands the view back to the selection tool.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Editor/Brushes/EditorCandidateSource.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorTool.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class EditHistory;
class EditorCandidate;
class EditorWorldViewControl;
class ResourceRenderer;
class ResourceLayer;
class ResourcePaintAction;

class EditorListBrush : public EditorTool {
public:
    using CandidateList = std::vector<std::shared_ptr<const EditorCandidate>>;
    using CandidateFilter = std::function<bool(const EditorCandidate*)>;

    EditorListBrush();
    // The resource brush of the type. NullReferenceError without a history
    // or a resource layer on the world's own entity. The view and the
    // renderer must outlive the brush.
    EditorListBrush(EditorWorldViewControl& view, std::string type, WorldRenderer& renderer);
    ~EditorListBrush() override;

    // Keeps the source, the subject and the renderer (which must outlive
    // the brush), takes the source's candidates and start value, and
    // refreshes.
    void Init(const EditorCandidateSource& source, std::string subject, WorldRenderer& renderer);
    // Empties the list and fills it again with the accepted candidates.
    void RefreshCandidates();

    // The filter of one refresh: whether a candidate accepts (the renderer,
    // the subject, what was found, its amount). NullReferenceError for no
    // candidate, or before Init.
    CandidateFilter AcceptsCandidate(std::string found, int32_t amount) const;

    const std::string& Subject() const noexcept { return subject_; }
    const std::string& TypeName() const noexcept { return subject_; }
    // The name the brush was made for.
    const std::string& Name() const noexcept { return subject_; }
    int32_t Value() const noexcept { return value_; }
    const CandidateList& Listed() const noexcept { return listed_; }
    const RenderableList& Preview() const noexcept { return *preview_; }
    PackedCell Cell() const noexcept { return cell_; }
    bool Painting() const noexcept { return painting_; }
    // The stroke being painted; null for a list brush.
    const ResourcePaintAction* Stroke() const noexcept { return stroke_.get(); }

    // The resource brush's mouse rules; a list brush uses no event.
    bool HandleMouse(const PointerInput& input) override;
    // The preview follows the cell under the last pointer position.
    void TickRender(WorldRenderer& renderer);
    void Update(WorldRenderer& renderer, SimEntity&) override { TickRender(renderer); }
    SharedRenderables Render(SimEntity&, WorldRenderer&) override { return preview_; }
    // The preview of the type at the cell, again.
    void UpdatePreview();

private:
    bool IsResourceBrush() const noexcept { return view_ != nullptr; }

    const EditorCandidateSource* source_ = nullptr;
    std::string subject_;
    WorldRenderer* renderer_ = nullptr;
    CandidateList listed_;
    CandidateList candidates_;
    int32_t value_ = 0;

    SimulationWorld* world_ = nullptr;
    EditorWorldViewControl* view_ = nullptr;
    EditHistory* history_ = nullptr;
    ResourceLayer* layer_ = nullptr;
    std::shared_ptr<ResourcePaintAction> stroke_;
    std::shared_ptr<RenderableList> preview_ = std::make_shared<RenderableList>();
    std::vector<ResourceRenderer*> resourceRenderers_;
    bool painting_ = false;
    PackedCell cell_;
};

} // namespace Veltor::Common
