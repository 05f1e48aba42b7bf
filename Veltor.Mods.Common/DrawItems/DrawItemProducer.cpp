/*
 * Runs a pull-style walk: GetEnumerator picks the object to walk, MoveNext asks Produce for one
 * item at a time, and Dispose ends the walk. An object serves one walk only, since neither its
 * step nor its state is ever set back.
 */
#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

// The inputs are left to the derived class's copy; state, step and current item keep their initial
// values.
DrawItemProducer::DrawItemProducer(const DrawItemProducer&) noexcept
    : std::enable_shared_from_this<DrawItemProducer>(), thread_(std::this_thread::get_id()) {}

std::shared_ptr<DrawItemProducer> DrawItemProducer::GetEnumerator() {
    if (state_ == NotStarted && thread_ == std::this_thread::get_id()) {
        state_ = Started;
        // This needs the producer to be owned by a shared_ptr already; otherwise shared_from_this
        // throws.
        return shared_from_this();
    }
    std::shared_ptr<DrawItemProducer> copy = Fresh();
    copy->state_ = Started;
    return copy;
}

bool DrawItemProducer::MoveNext() {
    if (state_ == Ended) return false;
    state_ = Running;
    current_ = Produce(step_);
    if (current_ == nullptr) {
        state_ = Ended;
        return false;
    }
    // The step advances only after a non-null item, so Produce sees consecutive numbers.
    step_ += 1;
    return true;
}

void DrawItemProducer::Reset() { throw NotSupportedError("A draw-item sequence cannot be reset."); }

void DrawItemProducer::Dispose() noexcept {
    ReleaseInner();
    state_ = Ended;
    current_.reset();
}

std::vector<RenderablePtr> DrawItemProducer::Items() {
    std::vector<RenderablePtr> items;
    // On the creating thread, the first call uses up this object itself; later calls walk fresh
    // copies.
    std::shared_ptr<DrawItemProducer> walk = GetEnumerator();
    while (walk->MoveNext()) items.push_back(walk->Current());
    walk->Dispose();
    return items;
}

} // namespace Veltor::Common
