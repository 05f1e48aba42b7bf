/*
 * Clamps both inputs before adding, so start -5 with count 3 gives [0, 3).
 */
#include "Veltor.Game/Application/Int64Window.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"

namespace Veltor {

Int64Window::Int64Window(int64_t start, int64_t count)
    : start_(start > 0 ? start : 0), end_(CheckedAdd<int64_t>(start_, count > 1 ? count : 1)) {}

} // namespace Veltor
