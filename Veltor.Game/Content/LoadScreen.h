#pragma once

#include "Veltor.Game/Support/Disposable.h"
#include "Veltor.Game/Support/OrderedMap.h"
#include "Veltor.Game/Support/TypeInfo.h"

#include <string>

namespace Veltor {

class ContentContext;

// What content shows while it loads: the class that the manifest's
// ContextObject section names, made when a content context is asked for a
// load screen, with the section's child entries as its settings.
class LoadScreen : public Disposable {
public:
    // Once, right after the screen is made.
    virtual void Init(ContentContext& context, const OrderedMap<std::string, std::string>& settings) = 0;
    // Shows the screen's current state; called on the content's owner
    // thread while loading goes on.
    virtual void Display() = 0;
    // Whether the screen still wants to be shown (the start-up asks before
    // it hands over to the game).
    virtual bool IsShowing() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<LoadScreen>("LoadScreen");
        return info;
    }
};

} // namespace Veltor
