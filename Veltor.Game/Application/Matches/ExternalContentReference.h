#pragma once

// Other content that a server being joined runs: what the content-switch
// window shows of it (title, version, icons for display scales 1, 2 and 3)
// and the package a relaunch loads. One shared slot holds the reference
// while such a server is joined; the join windows read it. Game thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {

class SpriteFrame;

struct ExternalContentReference {
    // The package id the switch loads (the package's Mod= word).
    std::string PackageId;
    std::string Title;
    std::string Version;
    // Each may be absent.
    std::shared_ptr<const SpriteFrame> Icon1x;
    std::shared_ptr<const SpriteFrame> Icon2x;
    std::shared_ptr<const SpriteFrame> Icon3x;
};

// The shared slot; empty while no server of other content is being joined.
std::shared_ptr<const ExternalContentReference>& CurrentExternalContent();

// Decides a relaunch in place of starting a process (tests): given the
// program and its argument vector, whether the switch was made.
using ExternalContentSwitchHook =
    std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;
void SetExternalContentSwitchHook(ExternalContentSwitchHook hook);

// Switches this program to the reference's package: sets that content up
// in place on the next logic step, with this run's launch words and the
// arguments (key=value words, e.g. the join's Launch.Connect=) over them.
// With a switch hook (tests), the hook is given this program and the
// argument vector instead. False, after onFailure, when there is no
// package id, an argument starts with '-' (it would read as an option) or
// is no key=value word, the package is not installed here, or the hook
// refused. A set-up that fails later brings back the content that ran.
bool SwitchToExternalContent(const ExternalContentReference& reference, const std::vector<std::string>& arguments,
                             const std::function<void()>& onFailure);

} // namespace Veltor
