/*
 * Keeps the state of a mouse driver: position, limits, buttons, press and release counts, and a
 * pointer drawn into the cells of the text screen. The host feeds in moves and buttons, and the
 * program's status and count calls run the query hook first so that they see fresh input. Changes
 * to position, mode or masks follow one order: erase the pointer, change the state, draw it again.
 * Erasing recognises the pointer by working out its look from the saved cell and the current
 * masks, so the masks must not change while it is drawn.
 */
#include "platform/mouse.hpp"

#include <algorithm>

#include "platform/text_screen.hpp"

namespace pc {

Mouse::Mouse(TextScreen& screen) : screen_(screen) {}

void Mouse::query() {
    if (queryHook_) queryHook_();
}

void Mouse::setTextMode(bool textMode) {
    eraseTextPointer();
    textMode_ = textMode;
    // Setting the same position again moves it to a whole cell when text mode begins.
    setPosition(x_, y_);
    drawTextPointer();
}

int Mouse::buttonMask() const { return (down_[0] ? 1 : 0) | (down_[1] ? 2 : 0) | (down_[2] ? 4 : 0); }

Mouse::ResetResult Mouse::reset() {
    if (!installed_) return {0, 0};
    eraseTextPointer();
    // One show() brings the counter back to 0.
    showCounter_ = -1;
    xLeast_ = 0, xGreatest_ = 639, yLeast_ = 0, yGreatest_ = 199;
    presses_ = {};
    releases_ = {};
    screenMask_ = 0x77FF;
    pointerMask_ = 0x7700;
    // Comes after the limits, which would otherwise still clamp it to the old range. In text mode
    // 100 becomes 96.
    setPosition(320, 100);
    return {-1, 3};
}

void Mouse::show() {
    // The counter stops at 0, so extra calls are not saved up, while two calls of hide() need two
    // of show() to undo them.
    if (showCounter_ < 0) ++showCounter_;
    drawTextPointer();
}

void Mouse::hide() {
    eraseTextPointer();
    --showCounter_;
}

MouseStatus Mouse::status() {
    query();
    ++reads_;
    return {buttonMask(), x_, y_};
}

void Mouse::moveTo(int x, int y) {
    eraseTextPointer();
    setPosition(x, y);
    // Counts moves made by the program; hostMove() leaves this number alone.
    ++driverMoves_;
    drawTextPointer();
}

MouseCounts Mouse::pressInfo(MouseButton button) {
    query();
    Counter& c = presses_[static_cast<int>(button)];
    MouseCounts result{buttonMask(), c.count, c.x, c.y};
    // Reading clears the count but keeps the place of the last press.
    c.count = 0;
    ++reads_;
    return result;
}

MouseCounts Mouse::releaseInfo(MouseButton button) {
    query();
    Counter& c = releases_[static_cast<int>(button)];
    MouseCounts result{buttonMask(), c.count, c.x, c.y};
    c.count = 0;
    ++reads_;
    return result;
}

void Mouse::setXLimits(int least, int greatest) {
    // Limits given in reverse are put in order, as std::clamp needs the lower one first.
    xLeast_ = std::min(least, greatest);
    xGreatest_ = std::max(least, greatest);
    keepInsideLimits();
}

void Mouse::setYLimits(int least, int greatest) {
    yLeast_ = std::min(least, greatest);
    yGreatest_ = std::max(least, greatest);
    keepInsideLimits();
}

// Keeping the pointer inside new limits is not a move the host must follow.
void Mouse::keepInsideLimits() {
    eraseTextPointer();
    setPosition(x_, y_);
    drawTextPointer();
}

void Mouse::setTextPointer(int type, std::uint16_t screenMask, std::uint16_t pointerMask) {
    if (type != 0) return;  // only the software pointer is modelled
    eraseTextPointer();
    screenMask_ = screenMask;
    pointerMask_ = pointerMask;
    drawTextPointer();
}

void Mouse::hostMove(int x, int y) {
    eraseTextPointer();
    setPosition(x, y);
    drawTextPointer();
}

void Mouse::hostButton(MouseButton button, bool down) {
    const int b = static_cast<int>(button);
    // A repeated report of the same state is not a new press or release.
    if (down_[b] == down) return;
    down_[b] = down;
    Counter& c = down ? presses_[b] : releases_[b];
    // The driver reports a count in one 16-bit register: it stops there rather than wrap.
    if (c.count < maxMouseCount) ++c.count;
    c.x = x_;
    c.y = y_;
}

void Mouse::setPosition(int x, int y) {
    x_ = std::clamp(x, xLeast_, xGreatest_);
    y_ = std::clamp(y, yLeast_, yGreatest_);
    // In text mode the driver works in whole cells of 8 x 8 units.
    if (textMode_) {
        // Clears the low three bits: 323 becomes 320, which is column 41.
        x_ &= ~7;
        y_ &= ~7;
    }
}

void Mouse::drawTextPointer() {
    // Drawing twice would save the pointer itself as the cell beneath it.
    if (!textMode_ || !pointerVisible() || pointerDrawn_) return;
    drawnRow_ = y_ / 8 + 1;
    drawnColumn_ = x_ / 8 + 1;
    const TextCell under = screen_.cellAt(drawnRow_, drawnColumn_);
    savedCell_ = static_cast<std::uint16_t>(under.attr << 8 | under.ch);
    // With the masks from reset(), an 'A' in attribute 07 is 0x0741; the AND leaves it so and the
    // XOR gives 0x7041, the same letter with its colours swapped.
    const std::uint16_t shown = (savedCell_ & screenMask_) ^ pointerMask_;
    screen_.setCell(drawnRow_, drawnColumn_,
                    {static_cast<std::uint8_t>(shown & 0xFF), static_cast<std::uint8_t>(shown >> 8)});
    pointerDrawn_ = true;
}

// Gives what lies beneath the pointer, or nothing when the screen's own cell already holds the
// program's content.
std::optional<TextCell> Mouse::coveredCell(int row, int column) const {
    if (!pointerDrawn_ || row != drawnRow_ || column != drawnColumn_) return std::nullopt;
    const std::uint16_t shown = (savedCell_ & screenMask_) ^ pointerMask_;
    const TextCell now = screen_.cellAt(drawnRow_, drawnColumn_);
    if ((now.attr << 8 | now.ch) != shown) return std::nullopt;
    return TextCell{static_cast<std::uint8_t>(savedCell_ & 0xFF), static_cast<std::uint8_t>(savedCell_ >> 8)};
}

void Mouse::eraseTextPointer() {
    if (!pointerDrawn_) return;
    pointerDrawn_ = false;
    // A program that wrote over the pointer's cell owns it now; put back the saved cell only
    // while the cell still shows the pointer, so no stale character reappears.
    const std::uint16_t shown = (savedCell_ & screenMask_) ^ pointerMask_;
    const TextCell now = screen_.cellAt(drawnRow_, drawnColumn_);
    if ((now.attr << 8 | now.ch) != shown) return;
    screen_.setCell(drawnRow_, drawnColumn_,
                    {static_cast<std::uint8_t>(savedCell_ & 0xFF), static_cast<std::uint8_t>(savedCell_ >> 8)});
}

}  // namespace pc
