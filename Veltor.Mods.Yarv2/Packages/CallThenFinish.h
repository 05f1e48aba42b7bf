#pragma once

// Runs an operation of the target and then its finishing step, also when
// the operation fails: the target's Run(a, b), then Finish(). The result of
// Run is returned; a failure of Run passes on after Finish ran (a failure
// of Finish then is swallowed, so the first error is the one reported).
// ArgumentNullError for a missing target.

#include "Veltor.Game/Support/Errors.h"

#include <utility>

namespace Veltor::Yarv2 {

template <class Target, class A, class B>
auto CallThenFinish(Target* target, A&& a, B&& b) {
    if (target == nullptr) throw ArgumentNullError("target");
    auto result = [&] {
        try {
            return target->Run(std::forward<A>(a), std::forward<B>(b));
        } catch (...) {
            try {
                target->Finish();
            } catch (...) {
                // The operation's error is the one to report.
            }
            throw;
        }
    }();
    target->Finish();
    return result;
}

} // namespace Veltor::Yarv2
