#include "app/FramePipeline.h"

#include <string>
#include <utility>

#include "app/Application.h"
#include "game/Round.h"
#include "render/SnakePainter.h"
#include "ui/ScreenPainters.h"

namespace lapinor {
namespace {

void PaintImmortalityCountdown(const GameState& s, platform::Image& frame) {
    frame.font.face = platform::kSansFace;
    frame.font.size = 18;
    frame.font.bold = true;
    frame.font.colour = kRed;
    frame.brush = kBlack;
    frame.TextOut(0, 0, std::to_string(s.immortalLeft / 1000));
}

// The counter stands at the top right, ten pixels per character from the frame's right edge.
void PaintFrameRate(const FrameStats& s, platform::Image& frame) {
    frame.font.face = platform::kSansFace;
    frame.font.size = 10;
    frame.font.bold = false;
    frame.font.colour = kWhite;
    frame.brush = kBlack;
    std::string text = "FPS=" + std::to_string(s.fps);
    frame.TextOut(FrameWidth - 10 * static_cast<std::int32_t>(text.size()), 0, text);
}

// Rows of the window a strip holds at most: some tens of kilobytes across a phone, a hundred at
// the widest screens. Each strip handed over costs the page a copy as large while it is drawn.
constexpr std::int32_t kStripRows = 8;

// Only what changed goes to the window, and a frame like the last not at all; the frame counter
// counts the frames the window was sent.
void Present(Application& app) {
    Letterbox& s = app.letterbox;
    const Rows mayDiffer = std::exchange(app.composition.sinceShown, Rows{});
    if (platform::StripWindow* strips = s.scaled ? app.window.Strips() : nullptr) {
        if (strips->StartStrips()) app.scaler.Forget();
        platform::Image& strip = app.images.PresentStrip;
        const Rows changed = app.scaler.ScaleInStrips(
            app.images.FrameImage, s.targetRect, strip,
            [&](std::int32_t top, std::int32_t rows) { strips->PresentStrip(strip, top, rows); },
            mayDiffer);
        if (!changed.Empty()) ++app.frames.frameCount;
        return;
    }
    const platform::Image& shown = s.scaled ? app.images.PresentImage : app.images.FrameImage;
    const Rows changed = s.scaled ? app.scaler.Scale(app.images.FrameImage, s.targetRect,
                                                     app.images.PresentImage, mayDiffer)
                                  : app.shownRows.Find(app.images.FrameImage, mayDiffer);
    if (changed.Empty()) return;
    app.window.Present(shown, changed);
    ++app.frames.frameCount;
}

}  // namespace

void ComposeAndPresent(Application& app, bool& done) {
    Letterbox& s = app.letterbox;
    Size client = app.window.ClientSize();
    bool resized = false;
    if (client.width == FrameWidth && client.height == FrameHeight) {
        // Back to the frame's own size, the window shows it whole once more.
        if (s.scaled) app.shownRows.Forget();
        resized = s.scaled;
        s.scaled = false;
    } else if (!s.scaled || client.width != s.lastClientW || client.height != s.lastClientH) {
        RecomputeScaling(app);
        resized = true;
    }

    // A pass after game ticks that only ran the clocks would compose the frame shown already.
    if (app.drawEnabled && (resized || app.loop.FrameMayHaveChanged())) {
        ComposeFrame(app);
        Present(app);
    }
    // Nothing on the frame moves until a message or a timer comes: the loop sleeps till then.
    done = true;
}

void ComposeFrame(Application& app) {
    const GameState& s = app.state;
    platform::Image& frame = app.images.FrameImage;
    Composition& c = app.composition;
    // What was painted over the board last time has the board drawn again; the rest of the
    // frame is the board still, unless the board changed or someone drew on the frame since.
    const bool frameDrawn = !frame.TakeDrawnRows().Empty();
    if (c.boardUnder && !frameDrawn) {
        c.board.Draw(frame, app.images, s, app.settings.useSkin, c.paintedOver);
        c.sinceShown = RowsOfBoth(c.sinceShown, c.paintedOver);
    } else {
        c.board.Draw(frame, app.images, s, app.settings.useSkin);
        c.sinceShown = kAllRows;
    }
    frame.TakeDrawnRows();
    PaintSnakeAndBonus(app.images, app.state, app.settings.useSkin);
    PaintScreenOverlay(
        {app.state, app.screens, app.settings, app.hallOfFame, app.images.SkinTiles, app.language},
        frame);
    if (s.immortal) PaintImmortalityCountdown(s, frame);
    if (app.settings.showFps) PaintFrameRate(app.frames, frame);
    c.paintedOver = frame.TakeDrawnRows();
    c.sinceShown = RowsOfBoth(c.sinceShown, c.paintedOver);
    c.boardUnder = true;
}

void RecomputeScaling(Application& app) {
    Letterbox& s = app.letterbox;
    Size client = app.window.ClientSize();
    s.scaled = true;
    s.lastClientW = client.width;
    s.lastClientH = client.height;
    // A new present image (or strip) is all black; the frame only ever covers its letterbox, so
    // the bars stay black without being painted again.
    if (app.window.Strips() != nullptr) {
        app.images.PresentStrip.SetSize(client.width, kStripRows);
    } else {
        app.images.PresentImage.SetSize(client.width, client.height);
    }
    app.scaler.Forget();

    double wf = client.width / static_cast<double>(FrameWidth);
    double hf = client.height / static_cast<double>(FrameHeight);
    double tw = 0.0, th = 0.0;
    if (wf >= hf) {
        s.scale = hf;
        tw = hf * FrameWidth;
        th = client.height;
        s.offsetX = RoundHalfEven((client.width - tw) / 2);
        s.offsetY = 0;
    } else {
        s.scale = wf;
        tw = client.width;
        th = wf * FrameHeight;
        s.offsetX = 0;
        s.offsetY = RoundHalfEven((client.height - th) / 2);
    }
    s.targetRect = {s.offsetX, s.offsetY, s.offsetX + RoundHalfEven(tw),
                    s.offsetY + RoundHalfEven(th)};
}

void SampleFrameRate(Application& app) {
    app.frames.fps = app.frames.frameCount;
    app.frames.frameCount = 0;
}

DesignPoint ToDesign(const Letterbox& s, std::int32_t x, std::int32_t y) {
    if (!s.scaled) return {x, y};
    return {RoundHalfEven((x - s.offsetX) / s.scale), RoundHalfEven((y - s.offsetY) / s.scale)};
}

}  // namespace lapinor
