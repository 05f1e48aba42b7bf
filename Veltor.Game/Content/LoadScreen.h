#pragma once

#include "Veltor.Game/Support/Disposable.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor {

class ContentContext;
class LaunchArguments;

// What content shows while it loads: the class that the manifest's
// ContextObject section names, made when a content context is asked for a
// load screen, with the section's child entries as its settings.
//
// The content set-up drives it in this order: Init (and a first Display)
// while the context is made, BeforeLoad, Display whenever loading waits,
// StartGame once the content is set up, then Dispose with the context.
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
    // Asked once the context is made: false holds loading back, and the
    // content set-up stops there.
    virtual bool BeforeLoad() { return true; }
    // Once the content is set up: decides what starts with the launch
    // arguments. Without a decision of its own the set-up shows its first
    // screen. The screen may be disposed during the call (a content
    // switch), so nothing of it may be used after it returns.
    virtual void StartGame(const LaunchArguments& arguments) { (void)arguments; }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<LoadScreen>("LoadScreen");
        return info;
    }
};

} // namespace Veltor
