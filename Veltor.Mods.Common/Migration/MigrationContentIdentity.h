#pragma once

// Which content a migration rule's state belongs to. A rule object of the
// path table is reused by every run in the process: its state must last
// across one content's mod run and its map runs, and must not leak into the
// runs over another content. A rule keeps one of these and, in
// BeforeMigration, starts its state afresh when Enter says the content
// changed.
//
// A content is told by its address, its package id and the name of its
// manifest's package together, so that a content loaded at the address of
// one that is gone is still told apart when it is another package.

#include <string>

namespace Veltor {
class ContentContext;
}

namespace Veltor::Common {

class MigrationContentIdentity {
public:
    // Whether the content differs from the one entered last (always for the
    // first); remembers it.
    bool Enter(const ContentContext& content);
    // The next Enter counts as a change.
    void Forget() noexcept;

private:
    const ContentContext* address_ = nullptr;
    std::string packageId_;
    std::string packageName_;
};

} // namespace Veltor::Common
