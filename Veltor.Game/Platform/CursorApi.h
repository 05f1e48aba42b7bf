#pragma once

namespace Veltor {

// A hardware cursor made by WindowApi::MakeCursor. Dispose releases it once;
// later calls do nothing.
class CursorApi {
public:
    virtual ~CursorApi() = default;
    virtual void Dispose() = 0;
};

} // namespace Veltor
