#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "render/BoardDrawing.h"

namespace lapinor {

class Application;

// Frames sent to the window, counted and sampled once a second for the frame-rate counter.
struct FrameStats {
    std::int32_t frameCount = 0;
    std::int32_t fps = 0;
};

// Where a frame composed over the last one can differ from it. Between two steps of the snake
// most of the frame is the board as it was, and neither laying the board again nor comparing
// the frame with the last needs to go over those rows.
struct Composition {
    // Rows of the frame painted over the board the last time it was composed; until then, or
    // when the board changed or someone else drew on the frame since, the board is drawn whole.
    Rows paintedOver;
    bool boardUnder = false;
    // Rows that can differ from the frame last presented.
    Rows sinceShown = kAllRows;

    // The board's still part, drawn again into those rows from what it keeps of the cover.
    BoardDrawing board;

    // The board changed (a bite, a new game, the other look): the next frame draws it whole.
    void BoardChanged() {
        boardUnder = false;
        board.Forget();
    }
};

// How the 601 x 401 frame is stretched into the window: the scale, the black bars' offsets, and
// the client size it was worked out for.
struct Letterbox {
    bool scaled = false;
    double scale = 0.0;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    Rect targetRect;
    std::int32_t lastClientW = 0;
    std::int32_t lastClientH = 0;
};

// The idle handler: composes one frame and presents what changed of it, then lets the loop sleep
// until a message or a timer can change it again. A pass in which nothing can have changed what
// the frame shows, at the same size, composes nothing.
void ComposeAndPresent(Application& app, bool& done);
// Paints the frame as the game stands now into the frame image.
void ComposeFrame(Application& app);
// Fits the 601 x 401 frame into the client area with kept proportions and centred bars.
void RecomputeScaling(Application& app);
// Samples the frame counter once a second.
void SampleFrameRate(Application& app);

struct DesignPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const DesignPoint&, const DesignPoint&) = default;
};
// Where a point of the window's client area lies on the 601 x 401 frame.
DesignPoint ToDesign(const Letterbox& letterbox, std::int32_t x, std::int32_t y);

}  // namespace lapinor
