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
    // The package id the relaunched program loads (its Mod= argument).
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

// Relaunches this program into the reference's package with the arguments
// (after the package argument), as an argument vector, without a shell;
// the frame loop ends when it started. False, after onFailure, when there
// is no package id, an argument starts with '-' (it would read as an
// option), this program's path is unknown or the program did not start.
bool SwitchToExternalContent(const ExternalContentReference& reference, const std::vector<std::string>& arguments,
                             const std::function<void()>& onFailure);

} // namespace Veltor
