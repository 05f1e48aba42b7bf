// Bytes as a sequence of calls into the touch gesture recogniser, with
// random positions and times (clocks that jump back and forth included).
// After every call: at most one of its modes is active, the answer holds
// zero to three events of the kinds it makes and all-zero slots beyond,
// and the button latch gives every event a defined button. Undefined
// behaviour stops the run (the targets are built with UBSan).

#include "Veltor.Game/Input/GestureButtonLatch.h"
#include "Veltor.Game/Input/TouchGestureRecognizer.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <cstring>

namespace {

// Adds no fields, so the braces in the entry point pass the bytes straight to the base reader.
struct Reader : Veltor::Fuzzing::ByteReader {
    // Mostly window-sized positions, now and then the extremes.
    Veltor::Int2Pair Position() {
        // The 32 byte values divisible by 8 lead here. Braces evaluate left to right, so X always
        // takes its bytes before Y.
        if (Byte() % 8 == 0) return {Int32(), Int32()};
        // A byte b becomes b * 4 - 200: 0 gives -200, 50 gives 0 and 255 gives 820, so negative
        // positions come up as well.
        return {static_cast<int32_t>(Byte()) * 4 - 200, static_cast<int32_t>(Byte()) * 4 - 200};
    }
    // The clock belongs to the caller and is moved in place, so all timed calls of one input share
    // it.
    uint64_t Time(uint64_t& clock) {
        const uint8_t step = Byte();
        // Steps 0 to 254 add 0 to 508, and a step of 0 repeats the last time. A negative jump
        // wraps in unsigned arithmetic: -1 becomes 2^64 - 3, a time near the top of the range.
        if (step == 255)
            clock = static_cast<uint64_t>(Int32()) * 3; // anywhere, backwards too
        else
            clock += step * 2u;
        return clock;
    }
};

// The caller passes one latch for the whole input, so it meets the events in the order the
// recogniser made them.
void CheckOutput(const Veltor::GestureOutput& output, Veltor::GestureButtonLatch& latch, uint8_t a, uint8_t b) {
    using namespace Veltor;
    Fuzzing::Check(output.Count >= 0 && output.Count <= GestureOutput::Capacity);
    for (int32_t i = 0; i < GestureOutput::Capacity; ++i) {
        const SyntheticPointerEvent& event = output.Events[static_cast<std::size_t>(i)];
        // With a Count of 1, slot 0 goes on to the latch and every later slot must equal a blank
        // event.
        if (i >= output.Count) {
            Fuzzing::Check(event == SyntheticPointerEvent{});
            continue;
        }
        // Compared as a number, so a value that no enumerator names is caught too.
        const auto kind = static_cast<int32_t>(event.Kind);
        Fuzzing::Check(kind >= 1 && kind <= 10);
        const int32_t button = static_cast<int32_t>(latch.Resolve(event.Kind, a, b));
        // No button or exactly one bit: a combination such as 3 fails.
        Fuzzing::Check(button == 0 || button == 1 || button == 2 || button == 4);
    }
}

} // namespace

// Recogniser, latch and clock live for the whole input, so gestures build up over many calls. Each
// turn reads an op byte and two button choices, then whatever the chosen call takes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    Reader in{{data, size}};
    TouchGestureRecognizer recognizer;
    GestureButtonLatch latch;
    uint64_t clock = 0;
    while (in.More()) {
        // Ops 0 to 17 are recogniser calls and 18 falls to the default case: byte 37 gives 18,
        // byte 19 gives 0 again.
        const uint8_t op = in.Byte() % 19;
        const uint8_t a = in.Byte() % 2;
        const uint8_t b = in.Byte() % 2;
        // Made anew each turn, so op 18, which assigns nothing, does not check the previous answer
        // again.
        GestureOutput output;
        switch (op) {
        case 0: output = recognizer.FirstFingerDown(in.Position(), in.Time(clock)); break;
        // The overloads without a time leave the clock alone, so timed and untimed calls mix
        // within one gesture.
        case 1: output = recognizer.FirstFingerDown(in.Position()); break;
        case 2: output = recognizer.FirstFingerMove(in.Position()); break;
        case 3: output = recognizer.FirstFingerUp(in.Position()); break;
        case 4: output = recognizer.SecondFingerDown(in.Position(), in.Time(clock)); break;
        case 5: output = recognizer.SecondFingerDown(in.Position()); break;
        case 6: output = recognizer.TwoFingerMoveFirst(in.Position(), in.Time(clock)); break;
        case 7: output = recognizer.TwoFingerMoveSecond(in.Position(), in.Time(clock)); break;
        case 8: output = recognizer.TwoFingerMoveFirst(in.Position()); break;
        case 9: output = recognizer.TwoFingerMoveSecond(in.Position()); break;
        case 10: output = recognizer.TwoFingerUp(); break;
        case 11: output = recognizer.ThirdFingerDown(in.Position()); break;
        case 12: output = recognizer.ThreeFingerMoveFirst(in.Position()); break;
        case 13: output = recognizer.ThreeFingerMoveSecond(in.Position()); break;
        case 14: output = recognizer.ThreeFingerMoveThird(in.Position()); break;
        case 15: output = recognizer.ThreeFingerUp(); break;
        case 16: output = recognizer.Tick(in.Time(clock)); break;
        case 17: output = recognizer.Cancel(); break;
        default: {
            float nx = 0;
            float ny = 0;
            const int32_t x = in.Int32();
            const int32_t y = in.Int32();
            // Copying the bits lets NaN, infinities and denormals through, which a conversion from
            // int could not produce.
            std::memcpy(&nx, &x, sizeof nx);
            std::memcpy(&ny, &y, sizeof ny);
            // The width runs from -8 to 2032 and the height from 0 to 2040, so sizes that must be
            // refused turn up beside usable ones.
            const Int2Pair windowSize{static_cast<int32_t>(in.Byte()) * 8 - 8, static_cast<int32_t>(in.Byte()) * 8};
            try {
                const Int2Pair pixel = TouchGestureRecognizer::NormalizedToPixel(windowSize, nx, ny);
                // No pixel fits a window without area, so this also fails when such a size is
                // answered instead of refused.
                Fuzzing::Check(pixel.X >= 0 && pixel.X < windowSize.X && pixel.Y >= 0 && pixel.Y < windowSize.Y);
            } catch (const ArgumentError&) {
                // Only the window size may be refused; an odd float with a good size must still
                // give a pixel.
                Fuzzing::Check(windowSize.X < 1 || windowSize.Y < 1);
            }
            break;
        }
        }
        CheckOutput(output, latch, a, b);
        const int modes =
            int{recognizer.FingerDown()} + int{recognizer.TwoFingerMode()} + int{recognizer.ThreeFingerMode()};
        Fuzzing::Check(modes <= 1);
        Fuzzing::Check(recognizer.TwoFingerState() >= 0 && recognizer.TwoFingerState() <= 3);
        // The state may be nonzero only in two-finger mode, so leaving that mode has to reset it.
        Fuzzing::Check(recognizer.TwoFingerMode() || recognizer.TwoFingerState() == 0);
        Fuzzing::Check(!recognizer.Dragging() || recognizer.FingerDown());
    }
    return 0;
}
