#pragma once

// The veltor program as a game host without a window or a local player:
// when its words turn the Hosting.Dedicated setting on, it loads the
// content (the sample next to the program, or the package Content= names)
// without a display, hosts a game with the settings' Hosting section (the
// settings file and the Hosting.* words: name, port, password, listen
// address, LAN advertising, replay recording, ...) and writes a console
// for whoever runs the server: who joined and left, chat, the match's
// start and end, and the host's errors. SIGINT or SIGTERM ends it: the
// players are told, the replay closed, and the program exits 0. Exit
// status 2 when the words, the folders, the content or the port do not
// serve.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Veltor {
struct LaunchWord;
}

namespace Veltor::iOS {

class DedicatedHostLaunch {
public:
    static constexpr std::string_view ModeKey = "Hosting.Dedicated";
    // Whether a Hosting.Dedicated= word turns the host on (on, true or 1).
    static bool IsRequested(const std::vector<std::string>& words) noexcept;
    static int32_t Run(const std::vector<std::string>& words);
    // The words a dedicated host reads, for the help text.
    static std::span<const LaunchWord> LaunchWords();
};

} // namespace Veltor::iOS
