#pragma once

// The graphics object of a loaded content (ContentContext::ContentGraphics):
// the cursor definitions read from the content, from which each content
// set-up makes its cursor manager, and the compact-sheets setting as it was
// when the content was loaded.

#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <memory>

namespace Veltor {

class CursorManager;
class CursorSet;
class GraphicsContent;
class GraphicsSettings;
class TypeInfo;
class WindowApi;

class GraphicsCaches final : public Object {
public:
    // Copies the settings' CompactSheets flag; no cursors yet.
    explicit GraphicsCaches(const GraphicsSettings& settings);
    ~GraphicsCaches() override;

    // The content's cursor set; the errors of its definitions propagate.
    static std::shared_ptr<GraphicsCaches> LoadFromContent(GraphicsContent& content, const GraphicsSettings& settings);

    bool CompactSheets() const noexcept { return compactSheets_; }
    // Null before LoadFromContent.
    const CursorSet* Cursors() const noexcept { return cursors_.get(); }
    // A cursor manager over the cursors on sheets of that edge (see
    // CursorManager for the settings and the window); InvalidOperationError
    // before LoadFromContent.
    std::unique_ptr<CursorManager> CreateCursorManager(int32_t sheetEdge, const GraphicsSettings& settings,
                                                       WindowApi* window) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool compactSheets_;
    std::unique_ptr<CursorSet> cursors_;
};

} // namespace Veltor
