#pragma once

// The argument table of a window: names to values, handed to the
// construction of every widget and logic object of a layout (a creation
// constructor finds its arguments here by parameter name) and to their
// initialisation. Widgets and logic objects read the entries below; content
// may add its own.

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Types/CreationArguments.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

using WidgetArgs = CreationArguments;

// The settings a layout gives a widget's logic objects: the children of the
// widget's logic entry by key.
using WidgetLogicSettings = OrderedMap<std::string, TextNode>;

struct WidgetArgKeys {
    // LayoutContent*: the content the layout belongs to, whose object
    // creator makes widgets and logic objects.
    static constexpr std::string_view Content = "content";
    // std::shared_ptr<const WidgetLogicSettings>, null when the widget has
    // no logic entry: present while the widget post-initialises.
    static constexpr std::string_view LogicSettings = "logicSettings";
    // WidgetNode*: the widget whose logic objects are being made.
    static constexpr std::string_view Widget = "widget";
    // SymbolTable, or std::shared_ptr<const SymbolTable> (null for none):
    // values the layout formulas of a window may read beside the layout
    // variables.
    static constexpr std::string_view Substitutions = "substitutions";
};

// Sets an entry for the life of the scope. At the end, also when an error
// leaves the scope, the entry is removed again, or given back its earlier
// value when the key was taken before (a logic object may build a further
// layout with the same table while its own widget's entries are set).
class WidgetArgScope {
public:
    WidgetArgScope(WidgetArgs& args, std::string_view key, std::any value) : args_(args), key_(key) {
        if (std::any* earlier = args_.Find(key_)) earlier_ = std::move(*earlier);
        args_.Set(key_, std::move(value));
    }
    ~WidgetArgScope() {
        if (earlier_.has_value())
            args_.Set(key_, std::move(*earlier_));
        else
            args_.Remove(key_);
    }
    WidgetArgScope(const WidgetArgScope&) = delete;
    WidgetArgScope& operator=(const WidgetArgScope&) = delete;

private:
    WidgetArgs& args_;
    std::string key_;
    std::optional<std::any> earlier_;
};

} // namespace Veltor
