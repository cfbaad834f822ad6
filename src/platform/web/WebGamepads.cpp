#include "platform/web/WebGamepads.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/PadKeys.h"

namespace lapinor::platform {
namespace {

// What the page reads of one pad: its index, its buttons as bits, and the left stick in the
// range of a signed 16-bit axis.
enum Field { index, buttons, stickX, stickY, fieldCount };
constexpr int kMostPads = 8;

// clang-format off
// Only pads in the browser's standard layout: any other names its buttons as it likes.
EM_JS(int, lapinor_read_gamepads, (std::int32_t* fields, int most), {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    const axis = value => Math.max(-32768, Math.min(32767, Math.round((value || 0) * 32767)));
    let count = 0;
    for (const pad of pads) {
        if (!pad || !pad.connected || pad.mapping !== 'standard' || count === most) continue;
        let held = 0;
        pad.buttons.forEach((button, i) => {
            if (i < 32 && button.pressed) held |= 1 << i;
        });
        // Four fields a pad, in the order of Field above.
        HEAP32.set([pad.index, held, axis(pad.axes[0]), axis(pad.axes[1])], (fields >> 2) + 4 * count);
        ++count;
    }
    return count;
});
// clang-format on

}  // namespace

void WebGamepads::Read(std::vector<Event>& out) {
    std::int32_t fields[kMostPads * fieldCount] = {};
    const int count = lapinor_read_gamepads(fields, kMostPads);
    std::vector<Pad> now;
    for (int i = 0; i < count; ++i) {
        const std::int32_t* read = fields + i * fieldCount;
        auto before = std::find_if(pads_.begin(), pads_.end(),
                                   [&](const Pad& pad) { return pad.index == read[index]; });
        Pad pad;
        pad.index = read[index];
        if (before != pads_.end()) pad = *before;
        const std::uint32_t was = PadHeld(pad.held, pad.stick);
        pad.held = static_cast<std::uint32_t>(read[buttons]);
        pad.stick = StickAfter(pad.stick, read[stickX], read[stickY]);
        SendPadChanges(was, PadHeld(pad.held, pad.stick), out);
        now.push_back(pad);
    }
    for (const Pad& gone : pads_) {
        const bool kept = std::any_of(now.begin(), now.end(),
                                      [&](const Pad& pad) { return pad.index == gone.index; });
        if (!kept) SendPadChanges(PadHeld(gone.held, gone.stick), 0, out);
    }
    pads_ = std::move(now);
}

}  // namespace lapinor::platform
