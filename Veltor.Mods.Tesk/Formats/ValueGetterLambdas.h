#pragma once

// The callback that turns an object into what its value getter gives, for
// selections over lists of such objects (lazily made values, say).

#include <utility>

namespace Veltor::Tesk {

struct ValueGetterLambdas {
    template <class T>
    static decltype(auto) ValueOf(T&& object) {
        return std::forward<T>(object).Value();
    }
};

} // namespace Veltor::Tesk
