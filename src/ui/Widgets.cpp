/*
 * Draws the widgets straight into the frame and maps slider values to pixels and back. The drawing
 * functions keep no state of their own: pen, brush and font stay in the frame from one call to the
 * next, so the order of calls matters and a widget that widens the pen sets it back to 1. Knob
 * drawing and pointer reading share one scale, which keeps the two directions in step.
 */
#include "ui/Widgets.h"

#include "game/Round.h"

namespace lapinor::ui {
namespace {

using platform::kMonoFace;
using platform::kSansFace;
// The advance of one character of the field's monospaced face at 18 points.
constexpr std::int32_t kCaretAdvance = 14;

// The range must not be empty, since its length is the divisor. A width of 200 over 0 to 1000
// gives 0.2 pixels per unit.
double PixelsPerUnit(const LayoutRect& rect, std::int32_t minValue, std::int32_t maxValue) {
    return rect.width / static_cast<double>(maxValue - minValue);
}

void Line(platform::Image& frame, std::int32_t x1, std::int32_t y1, std::int32_t x2,
          std::int32_t y2) {
    frame.MoveTo(x1, y1);
    frame.LineTo(x2, y2);
}

}  // namespace

void DrawButton(platform::Image& frame, HotItem hot, const Button& button, Language language) {
    frame.font.size = 18;
    frame.font.bold = false;
    frame.pen.colour = outlineColour;
    if (button.id == hot) {
        frame.font.colour = highlightColour;
        frame.brush = button.hotFill;
    } else {
        frame.font.colour = captionColour;
        frame.brush = fillColour;
    }
    const LayoutRect& r = button.rect;
    frame.Rectangle(r.Corners());
    const char* caption = button.caption.In(language);
    std::int32_t dx = button.offset.dx;
    // The layout's dx fits the Russian caption only. Others are centred by measured width, so the
    // font must be set before this: a caption 60 wide on a button 100 wide starts at 20.
    if (language != Language::russian) dx = (r.width - frame.TextExtent(caption).width) / 2;
    frame.TextOut(r.left + dx, r.top + button.offset.dy, caption);
}

void DrawCheckBox(platform::Image& frame, HotItem hot, const CheckBox& box, bool checked,
                  Language language) {
    const LayoutRect& r = box.rect;
    frame.pen.colour = outlineColour;
    frame.brush = box.id == hot ? checkHotFill : fillColour;
    frame.Rectangle(r.Corners());
    // The hot fill is for the box alone and must not stay in the frame for later drawing.
    if (box.id == hot) frame.brush = fillColour;
    if (checked) {
        frame.pen.width = 3;
        frame.pen.colour = box.id == hot ? highlightColour : kWhite;
        frame.MoveTo(r.left, r.top);
        frame.LineTo(r.left + r.width / 2, r.Bottom());
        frame.LineTo(r.Right(), r.top - r.height / 2);
        // DrawButton sets no pen width, so a 3 left here would thicken the outlines of buttons
        // drawn later.
        frame.pen.width = 1;
        frame.pen.colour = outlineColour;
    }
    frame.font.size = 14;
    frame.font.face = kSansFace;
    frame.font.colour = kWhite;
    frame.TextOut(r.left + box.offset.dx, r.top + box.offset.dy, box.caption.In(language));
}

void DrawSlider(platform::Image& frame, HotItem hot, const Slider& slider, bool enabled,
                std::int32_t minValue, std::int32_t value, std::int32_t maxValue) {
    const LayoutRect& r = slider.rect;
    frame.pen.colour = fillColour;
    frame.brush = fillColour;
    frame.Rectangle(r.Corners());

    Colour c = kWhite;
    if (slider.id == hot) c = highlightColour;
    // Tested last, so a slider that is off looks off even while it is hot.
    if (!enabled) c = sliderOffColour;
    frame.pen.width = 3;
    frame.pen.colour = c;
    frame.brush = c;
    std::int32_t yMid = r.top + r.height / 2;
    Line(frame, r.left, yMid, r.Right(), yMid);

    const std::int32_t x = SliderKnobX(r, minValue, value, maxValue);
    frame.pen.width = 1;
    frame.Rectangle({x + knobLeft, yMid + knobTop, x + knobRight, yMid + knobBottom});
}

void DrawTextField(platform::Image& frame, const TextField& field, std::string_view value,
                   bool caretVisible, bool highlighted, Language language) {
    const LayoutRect& r = field.rect;
    frame.pen.colour = highlighted ? highlightColour : outlineColour;
    frame.brush = fillColour;
    frame.Rectangle(r.Corners());
    // The highlight colour is for the frame only; the caret below uses the outline colour.
    frame.pen.colour = outlineColour;

    frame.font.size = 18;
    frame.font.face = kMonoFace;
    // No font colour is set here, so value and caption take the one left by earlier drawing.
    frame.TextOut(r.left + field.valueOffset.dx, r.top + field.valueOffset.dy, value);
    frame.font.face = kSansFace;
    frame.font.size = 14;
    frame.TextOut(r.left + field.captionOffset.dx, r.top + field.captionOffset.dy,
                  field.caption.In(language));

    if (caretVisible) {
        frame.pen.width = 2;
        // One byte is one character in Windows-1251, so size() counts characters: three of them
        // put the caret 3 * 14 + 5 = 47 pixels right of the value's start.
        std::int32_t x = r.left + field.valueOffset.dx +
                         kCaretAdvance * static_cast<std::int32_t>(value.size()) + 5;
        std::int32_t top = r.top + 10;
        std::int32_t bottom = r.Bottom() - 10;
        Line(frame, x, top, x, bottom);
        Line(frame, x - 3, top, x + 3, top);
        Line(frame, x - 3, bottom, x + 3, bottom);
        frame.pen.width = 1;
    }
}

std::int32_t SliderKnobX(const LayoutRect& rect, std::int32_t minValue, std::int32_t value,
                         std::int32_t maxValue) {
    // Rounding to a whole pixel loses detail: with 0.2 pixels per unit, 703 stands at 140.6, drawn
    // at 141, which SliderValueAt reads back as 705.
    return rect.left + RoundHalfEven((value - minValue) * PixelsPerUnit(rect, minValue, maxValue));
}

std::int32_t SliderValueAt(const LayoutRect& rect, std::int32_t minValue, std::int32_t maxValue,
                           std::int32_t x) {
    return minValue + RoundHalfEven((x - rect.left) / PixelsPerUnit(rect, minValue, maxValue));
}

}  // namespace lapinor::ui
