#pragma once

// Where logic objects go when they start and stop: the service that runs
// them (input modes, scripts) registers itself with the user-interface
// root. Without one, logic objects are only ticked.

namespace Veltor {

class WidgetLogic;

class WidgetLogicService {
public:
    virtual ~WidgetLogicService() = default;
    // A widget made the logic object; called once, in the widget's order.
    virtual void LogicStarted(WidgetLogic& logic) = 0;
    // Its widget left the tree; the logic object is disposed right after.
    virtual void LogicStopped(WidgetLogic& logic) = 0;

protected:
    WidgetLogicService() = default;
    WidgetLogicService(const WidgetLogicService&) = default;
    WidgetLogicService& operator=(const WidgetLogicService&) = default;
};

} // namespace Veltor
