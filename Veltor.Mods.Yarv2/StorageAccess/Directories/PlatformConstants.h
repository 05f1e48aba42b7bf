#pragma once

// The open flags the file layer uses, chosen once for the platform. The
// flag values differ between architectures (O_DIRECTORY and O_NOFOLLOW
// among them), so they are always spelled by their macros.

namespace Veltor::Yarv2 {

struct PlatformConstants {
    // For "/" and every directory component of a walk.
    int DirectoryFlags = 0;
    // For the file at the end of a walk.
    int FileFlags = 0;
};

} // namespace Veltor::Yarv2
