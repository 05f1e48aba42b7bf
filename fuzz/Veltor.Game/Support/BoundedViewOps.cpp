// Bytes as a program of operations on a BoundedStreamView over a memory
// stream, checked against a byte-array model: every read gives the model's
// bytes, every write changes exactly the model's window, refused
// operations (before the window, past its end, out of range) raise their
// documented error and change nothing, and CreateSubStream copies exactly
// the range it is asked for.

#include "Veltor.Game/Support/Streams/BoundedStreamView.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Adds signed operands to the byte reader. An ordinary value lies between -64 and 191, which
// reaches both sides of a window of at most 95 bytes; the two extremes provoke overflow.
struct Reader : Veltor::Fuzzing::ByteReader {
    // Mostly small values around the window, now and then an extreme one.
    int64_t Value() {
        int32_t kind = Byte();
        if (kind == 255) return std::numeric_limits<int64_t>::max();
        if (kind == 254) return std::numeric_limits<int64_t>::min();
        return Byte() - 64;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    using Fuzzing::Check;
    Reader in{{data, size}};
    std::vector<uint8_t> model(static_cast<std::size_t>(in.Byte() % 96));
    // The step of 7 gives every position its own byte (1, 8, 15, ...), so a read from the wrong
    // place cannot match by chance.
    for (std::size_t i = 0; i < model.size(); ++i) model[i] = static_cast<uint8_t>(i * 7 + 1);
    const int64_t total = static_cast<int64_t>(model.size());
    // The window always lies inside the stream: with total 10 and offset 4, length is 0 to 6. The
    // + 1 also keeps the modulo valid for an empty stream.
    const int64_t offset = in.Byte() % (total + 1);
    const int64_t length = in.Byte() % (total - offset + 1);

    auto owned = std::make_unique<MemoryStream>(model);
    // The view takes ownership below; this pointer stays for checking and moving the stream behind
    // the view's back.
    MemoryStream* inner = owned.get();
    BoundedStreamView view(std::move(owned), offset, length);
    // The expected position in the inner stream, not in the window. The view's own position is
    // this minus offset, and can be negative after case 6.
    int64_t innerPosition = offset;

    // Runs before each operation and once after the loop. Since the refusal branches leave the
    // model alone, this is also what proves that a refused operation changed nothing.
    auto same = [&] {
        Check(inner->Position() == innerPosition);
        Check(inner->Bytes() == model);
        Check(view.Position() == innerPosition - offset);
    };

    while (in.More()) {
        same();
        const int64_t position = innerPosition - offset;
        switch (in.Byte() % 8) {
        case 0: { // read
            std::vector<uint8_t> buffer(static_cast<std::size_t>(in.Byte() % 40));
            try {
                int32_t read = view.Read(buffer);
                Check(position >= 0);
                // A read is cut at the window's end: length 6, position 4 and a buffer of 10 give
                // 2. Past the end the difference is negative and clamps to 0.
                int64_t expected = std::clamp<int64_t>(length - position, 0, static_cast<int64_t>(buffer.size()));
                Check(read == expected);
                for (int32_t i = 0; i < read; ++i)
                    Check(buffer[static_cast<std::size_t>(i)] == model[static_cast<std::size_t>(innerPosition + i)]);
                innerPosition += read;
            } catch (const IoError&) {
                // Before the window even a read into an empty buffer must be refused.
                Check(position < 0);
            }
            break;
        }
        case 1: { // read one byte
            try {
                int32_t value = view.ReadByte();
                Check(position >= 0);
                if (position >= length) {
                    // At or past the end the result is -1 and the position stays.
                    Check(value == -1);
                } else {
                    Check(value == model[static_cast<std::size_t>(innerPosition)]);
                    innerPosition += 1;
                }
            } catch (const IoError&) {
                Check(position < 0);
            }
            break;
        }
        case 2: { // write
            std::vector<uint8_t> bytes(static_cast<std::size_t>(in.Byte() % 24), static_cast<uint8_t>(in.Byte()));
            try {
                view.Write(bytes);
                // Writes are all or nothing: with length 6 and position 4, 2 bytes fit and 3 are
                // refused whole. Past the end even an empty write is refused.
                Check(position >= 0 && length - position >= static_cast<int64_t>(bytes.size()));
                std::copy(bytes.begin(), bytes.end(), model.begin() + innerPosition);
                innerPosition += static_cast<int64_t>(bytes.size());
            } catch (const IoError&) {
                Check(position < 0 || length - position < static_cast<int64_t>(bytes.size()));
            }
            break;
        }
        case 3: { // write one byte
            uint8_t value = static_cast<uint8_t>(in.Byte());
            try {
                view.WriteByte(value);
                Check(position >= 0 && position < length);
                model[static_cast<std::size_t>(innerPosition)] = value;
                innerPosition += 1;
            } catch (const IoError&) {
                Check(position < 0 || position >= length);
            }
            break;
        }
        case 4: { // seek
            // Origin 3 is no valid origin and must be refused whatever the delta.
            int32_t origin = in.Byte() % 4;
            int64_t delta = in.Value();
            int64_t base = origin == 0 ? 0 : origin == 1 ? position : length;
            int64_t target = 0;
            // Position 5 plus the largest delta overflows, while the same delta from the start
            // does not and is merely out of range. The two cases must raise different errors.
            bool overflows = __builtin_add_overflow(base, delta, &target);
            try {
                int64_t result = view.Seek(delta, static_cast<SeekOrigin>(origin));
                Check(origin < 3 && !overflows && target >= 0 && target <= length && result == target);
                innerPosition = target + offset;
            } catch (const OverflowError&) {
                Check(origin < 3 && overflows);
            } catch (const ArgumentOutOfRangeError&) {
                Check(origin == 3 || (!overflows && (target < 0 || target > length)));
            }
            break;
        }
        case 5: { // set the position
            int64_t target = in.Value();
            try {
                view.SetPosition(target);
                // The end itself is a valid position, one past the last byte.
                Check(target >= 0 && target <= length);
                innerPosition = target + offset;
            } catch (const ArgumentOutOfRangeError&) {
                Check(target < 0 || target > length);
            }
            break;
        }
        case 6: { // another user moves the inner stream
            // The only operation that can leave the view outside its window: offset 4 and inner
            // position 1 make the view's position -3.
            innerPosition = in.Byte() % (total + 1);
            inner->SetPosition(innerPosition);
            break;
        }
        case 7: { // an independent copy of a range
            int64_t start = in.Value();
            // The narrowing turns the largest extreme into -1 and the smallest into 0.
            int32_t count = static_cast<int32_t>(in.Value());
            try {
                std::unique_ptr<Stream> copy = BoundedStreamView::CreateSubStream(view, start, count);
                Check(start >= 0 && count >= 0 && start + count <= length);
                // One byte of room more than asked, so a copy that is too long shows as a larger
                // read.
                std::vector<uint8_t> bytes(static_cast<std::size_t>(count) + 1);
                int32_t read = copy->Read(bytes);
                Check(read == count);
                for (int32_t i = 0; i < count; ++i)
                    Check(bytes[static_cast<std::size_t>(i)] == model[static_cast<std::size_t>(offset + start + i)]);
                // Copying moves the source view to the end of the range: offset 4, start 2 and
                // count 3 leave the inner stream at 9.
                innerPosition = offset + start + count;
            } catch (const ArgumentOutOfRangeError&) {
                Check(start < 0 || count < 0);
            } catch (const EndOfStreamError&) {
                // Negative arguments take precedence over a range past the end. Subtracting start
                // instead of adding count keeps the test free of overflow for the largest start.
                Check(start >= 0 && count >= 0 && (start > length || count > length - start));
            }
            break;
        }
        }
    }
    // The loop checks only before an operation, so the last one is checked here.
    same();
    return 0;
}
