#pragma once

// The base of the logic objects content attaches to widgets by name (a
// layout's Logic entry). A widget makes its logic objects once its
// subtree is built, ticks them after its children and disposes them when it
// leaves the tree; the user-interface root tells the logic objects of a
// window when it closes or becomes the top window again.

#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor {

class TypeInfo;

class WidgetLogic : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Runs Dispose(true) the first time; later calls do nothing (a window
    // closed with every other one is removed twice).
    void Dispose();
    bool IsDisposed() const noexcept { return disposed_; }

    virtual void OnWindowReturned() {}
    virtual void OnWindowClosed() {}
    // Once per tick walk of the widget, after its children.
    virtual void Tick() {}

protected:
    WidgetLogic() = default;
    virtual void Dispose(bool disposing) { (void)disposing; }

private:
    bool disposed_ = false; // the game thread alone touches widgets
};

} // namespace Veltor
