#pragma once

#include <cstdint>

namespace Veltor {

// One way of resolving a value with a number into a result; the rules
// modules decide what the three are. False when this resolver does not
// apply (the result is left alone then).
template <class Value, class Result>
class ValueResolver {
public:
    virtual ~ValueResolver() = default;
    virtual bool TryResolve(const Value& value, int32_t number, Result& result) const = 0;
};

} // namespace Veltor
