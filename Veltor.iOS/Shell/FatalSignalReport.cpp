#include "Veltor.iOS/Shell/FatalSignalReport.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/Diagnostics/CrashReport.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/NetworkConnection.h"
#include "Veltor.Game/Network/Replays/ReplayRecorder.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.iOS/Shell/AppShell.h"

#include <fmt/format.h>

#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace Veltor::iOS {

namespace {

constexpr std::array FatalSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
// Long enough for the report and the recording's last frame, short enough
// that a hung report does not keep a dead window on the screen.
constexpr unsigned ReportSeconds = 10;
constexpr std::size_t MaxFrames = 64;
// The alternate stack: a stack overflow leaves the thread's own full.
constexpr std::size_t AltStackBytes = 256 * 1024;

std::atomic<bool> installed{false};
std::atomic<bool> reporting{false};

void WriteRaw(const char* text) {
    const std::size_t length = std::strlen(text);
    std::size_t written = 0;
    while (written < length) {
        const ssize_t n = ::write(STDERR_FILENO, text + written, length - written);
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

// The running match's recording closed: its last frame written and its
// information block appended, as the end of a match leaves it.
void CloseRecording() {
    try {
        FrameCommandManager* manager = ApplicationCore::CurrentManager();
        if (manager == nullptr) return;
        auto* network = dynamic_cast<NetworkConnection*>(&manager->Connection());
        ReplayRecorder* recorder = network != nullptr ? network->Recorder() : nullptr;
        if (recorder == nullptr || recorder->Disposed()) return;
        recorder->Dispose();
        if (recorder->FilePath())
            WriteRaw(
                fmt::format("veltor: the match's recording was closed: {}\n", recorder->FilePath()->string()).c_str());
    } catch (const std::exception& error) {
        WriteRaw(fmt::format("veltor: closing the match's recording failed: {}\n", error.what()).c_str());
    } catch (...) {
        WriteRaw("veltor: closing the match's recording failed\n");
    }
}

extern "C" void OnFatalSignal(int signal, siginfo_t* info, void*) {
    // Only the first thread reports; any other waits for the end.
    if (reporting.exchange(true)) {
        for (;;) ::pause();
    }
    ::alarm(ReportSeconds);
    WriteRaw("veltor: fatal signal; writing a crash report\n");
    std::array<void*, MaxFrames> frames{};
    const int depth = ::backtrace(frames.data(), static_cast<int>(frames.size()));
    // The frames of the handler itself and of the signal's return stub are
    // of no interest: the faulting function follows them.
    const std::size_t skip = depth > 2 ? 2 : 0;
    const std::span<void* const> stack(frames.data() + skip, static_cast<std::size_t>(depth > 0 ? depth : 0) - skip);
    std::vector<std::string> extra;
    try {
        const std::string logs = AppShell::LogFolder();
        extra.push_back(fmt::format("Log folder: {}", logs.empty() ? std::string("(none yet)") : logs));
    } catch (...) {
    }
    const std::string written = CrashReport::WriteFatalSignal(signal, info != nullptr ? info->si_addr : nullptr, stack,
                                                              AppShell::ReportFolder(), extra);
    CloseRecording();
    try {
        WriteLogLine("exception", written.empty() ? std::string("A fatal signal ended the run.")
                                                  : fmt::format("A fatal signal ended the run: {}", written));
        ShutdownLogging();
    } catch (...) {
    }
    // The default course: the process ends as the signal says.
    struct sigaction original {};
    original.sa_handler = SIG_DFL;
    sigemptyset(&original.sa_mask);
    ::sigaction(signal, &original, nullptr);
    // The handler runs with its signal blocked: unblocked, the raised one
    // ends the process here rather than once the handler returns.
    sigset_t own;
    sigemptyset(&own);
    sigaddset(&own, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &own, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

} // namespace

void FatalSignalReport::Install() {
    if (installed.exchange(true)) return;
    // backtrace() loads its unwinder on first use, which must not happen in
    // the handler.
    std::array<void*, 2> warm{};
    ::backtrace(warm.data(), static_cast<int>(warm.size()));
    static std::vector<char> altStack(AltStackBytes);
    stack_t alternate{};
    alternate.ss_sp = altStack.data();
    alternate.ss_size = altStack.size();
    ::sigaltstack(&alternate, nullptr);
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : FatalSignals) ::sigaction(signal, &action, nullptr);
}

bool FatalSignalReport::Installed() noexcept { return installed.load(); }

} // namespace Veltor::iOS
