#pragma once

// What the program does when a fatal signal (a bad memory access, an
// illegal instruction, an arithmetic trap, an abort) hits any of its
// threads: it writes the crash report an unhandled error writes, with the
// stack of the thread that took the signal and the run's log folder, and
// closes the running match's recording (its information block written), so
// that the replay stays listed and plays to the point of the crash. Then
// the signal takes its default course, so the process ends as it would
// have (a core dump, the status of a killed process).
//
// The handler runs on its own stack (a stack overflow leaves none) and
// does more than a handler strictly may: the process is lost anyway, and
// an alarm ends it should the report itself hang on a lock the dying
// thread held. A second fault while reporting ends the process at once.

namespace Veltor::iOS {

class FatalSignalReport {
public:
    // Installs the handlers for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT;
    // again is nothing more.
    static void Install();
    // Whether Install ran.
    static bool Installed() noexcept;
};

} // namespace Veltor::iOS
