#pragma once

// What builds a widget subtree by id: the loaded content's layout
// registry. The user-interface root opens windows through it.

#include "Veltor.Game/Services/WidgetArgs.h"

#include <memory>
#include <string_view>

namespace Veltor {

class WidgetNode;

class WidgetLoader {
public:
    virtual ~WidgetLoader() = default;
    // The subtree defined under the id, attached to the parent when one is
    // given. An id the loader does not know is an error naming it.
    virtual std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs& args) = 0;

protected:
    WidgetLoader() = default;
    WidgetLoader(const WidgetLoader&) = default;
    WidgetLoader& operator=(const WidgetLoader&) = default;
};

} // namespace Veltor
