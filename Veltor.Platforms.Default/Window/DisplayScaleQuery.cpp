#include "Veltor.Platforms.Default/Window/DisplayScaleQuery.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Veltor::Platforms {

namespace {

constexpr std::string_view ResourcePrefix = "Xft.dpi:";

std::string_view Trim(std::string_view text) {
    const char* space = " \t\r\n\f\v";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

} // namespace

std::optional<float> ParseDisplayScale(const char* text) {
    if (text == nullptr) return std::nullopt;
    std::string_view value = Trim(text);
    if (!value.empty() && value.front() == '+') value.remove_prefix(1); // from_chars takes '-' only
    float scale = 0.0f;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), scale);
    if (error != std::errc() || end != value.data() + value.size() || value.empty()) return std::nullopt;
    if (!(scale > 0.0f)) return std::nullopt;
    return scale;
}

std::optional<float> XResourceScaleFromText(std::string_view output) {
    std::optional<float> scale;
    while (!output.empty()) {
        std::size_t end = output.find('\n');
        std::string_view line = output.substr(0, end);
        output = end == std::string_view::npos ? std::string_view() : output.substr(end + 1);
        if (line.substr(0, ResourcePrefix.size()) != ResourcePrefix) continue;
        std::string_view number = Trim(line.substr(ResourcePrefix.size()));
        int32_t dpi = 0;
        auto [last, error] = std::from_chars(number.data(), number.data() + number.size(), dpi);
        if (error == std::errc() && last == number.data() + number.size() && !number.empty())
            scale = static_cast<float>(dpi) / 96.0f;
    }
    return scale;
}

std::optional<float> QueryXResourceScale() {
    // Run directly, without a shell; its output comes through a pipe.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = "xrdb";
    char argument[] = "-query";
    char* argv[] = {program, argument, nullptr};
    pid_t child = 0;
    int spawned = posix_spawnp(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return std::nullopt;
    }
    std::string output;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0) output.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR) break;
    }
    close(fds[0]);
    // Its output has ended, so it is about to exit; reap it.
    int status = 0;
    waitpid(child, &status, 0);
    return XResourceScaleFromText(output);
}

} // namespace Veltor::Platforms
