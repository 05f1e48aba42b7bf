/*
 * Throws the errors that the header's inline arithmetic checks report.
 */
#include "Veltor.Game/Support/Text/CheckedMath.h"

namespace Veltor::Detail {

void RaiseOverflow() { throw OverflowError(); }

void RaiseDivideByZero() { throw DivideByZeroError(); }

} // namespace Veltor::Detail
