/*
 * Holds what a loaded content keeps for graphics and makes cursor managers from it.
 * LoadFromContent has to fill the cursor set before CreateCursorManager can be used.
 */
#include "Veltor.Game/Graphics/GraphicsCaches.h"

#include "Veltor.Game/Graphics/Interface/CursorManager.h"
#include "Veltor.Game/Graphics/Interface/CursorSet.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

GraphicsCaches::GraphicsCaches(const GraphicsSettings& settings) : compactSheets_(settings.CompactSheets) {}

// Defined here, where CursorSet is a complete type, because the unique_ptr member cannot delete a
// type that is only declared.
GraphicsCaches::~GraphicsCaches() = default;

std::shared_ptr<GraphicsCaches> GraphicsCaches::LoadFromContent(GraphicsContent& content,
                                                                const GraphicsSettings& settings) {
    auto caches = std::make_shared<GraphicsCaches>(settings);
    // If reading the cursors throws, the half-filled object is destroyed and the caller gets no
    // caches.
    caches->cursors_ = std::make_unique<CursorSet>(content);
    return caches;
}

std::unique_ptr<CursorManager> GraphicsCaches::CreateCursorManager(int32_t sheetEdge, const GraphicsSettings& settings,
                                                                   WindowApi* window) const {
    if (cursors_ == nullptr) throw InvalidOperationError("The content's cursors have not been loaded.");
    // The manager keeps pointers to the settings and the window, so both must outlive it.
    return std::make_unique<CursorManager>(*cursors_, sheetEdge, settings, window);
}

const TypeInfo& GraphicsCaches::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<GraphicsCaches>("GraphicsCaches");
    return info;
}

} // namespace Veltor
