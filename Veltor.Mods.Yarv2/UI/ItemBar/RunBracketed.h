#pragma once

// One bracketed pass of the item bar over a list: the bracket is opened on
// the context, each element meets the context's current value, and the
// bracket is closed and its result handed back. Every callback is checked
// before the bracket opens, so a refused call leaves the context untouched.
// The context is any type with OpenBracket(flag), BracketCurrent() and
// CloseBracket().

#include "Veltor.Game/Support/Errors.h"

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Veltor::Yarv2 {

template <class T, class R, class Context>
R RunBracketed(Context& context, bool flag, const std::vector<T>* items,
               const std::function<void(decltype(std::declval<Context&>().OpenBracket(true)))>& begin,
               const std::function<void(const std::type_identity_t<T>&,
                                        decltype(std::declval<Context&>().BracketCurrent()))>& each,
               const std::function<R(decltype(std::declval<Context&>().CloseBracket()))>& end) {
    if (items == nullptr) throw ArgumentNullError("items");
    if (!begin) throw ArgumentNullError("begin");
    if (!each) throw ArgumentNullError("each");
    if (!end) throw ArgumentNullError("end");
    begin(context.OpenBracket(flag));
    auto current = context.BracketCurrent();
    for (const T& item : *items) each(item, current);
    return end(context.CloseBracket());
}

} // namespace Veltor::Yarv2
