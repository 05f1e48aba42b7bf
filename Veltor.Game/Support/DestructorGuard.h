#pragma once

#include <functional>
#include <string_view>

namespace Veltor {

// Runs a release step from a destructor, which cannot pass an error on: an
// error is logged on the "debug" channel with `what` naming the object.
void RunInDestructor(std::string_view what, const std::function<void()>& step) noexcept;

} // namespace Veltor
