#pragma once
// The mouse driver (interrupt 33h model): positions on a 640 x 200 virtual grid, a show
// counter, press and release counters per button, limits, and the software text pointer.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/text_screen.hpp"

namespace pc {

enum class MouseButton { left = 0, right = 1, middle = 2 };

struct MouseStatus {
    int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
    int x = 0, y = 0;
};

// The most presses (or releases) a counter holds between two queries; more are not counted.
constexpr int maxMouseCount = 65535;

struct MouseCounts {
    int buttons = 0;   // current button state, as in MouseStatus
    int count = 0;     // presses (or releases) since the previous query of this button
    int x = 0, y = 0;  // position at the last of them
};

class Mouse {
public:
    using QueryHook = std::function<void()>;

    // The driver draws its text pointer into this screen's cells.
    explicit Mouse(TextScreen& screen);

    // Called before every request that reads state or counters.
    void setQueryHook(QueryHook hook) { queryHook_ = std::move(hook); }
    // Whether a driver is installed at all (a host option); without one, reset gives 0.
    void setInstalled(bool installed) { installed_ = installed; }
    bool installed() const { return installed_; }
    // Text mode reports positions in whole cells (multiples of 8) and draws the text
    // pointer; graphics mode reports x in two units a pixel and leaves drawing to the display.
    void setTextMode(bool textMode);
    bool textMode() const { return textMode_; }

    // --- the driver's requests ---
    // Function 0: status -1 when installed (else 0) and the button count. Hides the pointer,
    // centres it, restores the full limits and clears the counters.
    struct ResetResult {
        int status = 0;
        int buttons = 0;
    };
    ResetResult reset();
    void show();                                  // function 1
    void hide();                                  // function 2
    MouseStatus status();                         // function 3
    void moveTo(int x, int y);                    // function 4
    MouseCounts pressInfo(MouseButton button);    // function 5
    MouseCounts releaseInfo(MouseButton button);  // function 6
    void setXLimits(int least, int greatest);     // function 7
    void setYLimits(int least, int greatest);     // function 8
    // Function 0Ah: software text pointer (type 0) with its screen and pointer masks; the
    // cell under the pointer shows as (cell AND screenMask) XOR pointerMask.
    void setTextPointer(int type, std::uint16_t screenMask, std::uint16_t pointerMask);

    // --- host side ---
    // The pointer moves (clamped to the limits); the drawn pointer follows.
    void hostMove(int x, int y);
    // A button goes down or up at the current position, counting a press or a release.
    void hostButton(MouseButton button, bool down);
    // Raised when the driver moves the pointer itself (function 4), for hosts that follow.
    std::uint64_t driverMoveCount() const { return driverMoves_; }
    // Raised by every request that reads state or counters, once it has read them.
    std::uint64_t readCount() const { return reads_; }

    // --- display side ---
    bool pointerVisible() const { return showCounter_ >= 0; }
    // What the cell at row, column holds beneath the drawn text pointer; empty where the
    // pointer is not drawn (or the program wrote over it since).
    std::optional<TextCell> coveredCell(int row, int column) const;
    int x() const { return x_; }
    int y() const { return y_; }
    int xLeast() const { return xLeast_; }
    int xGreatest() const { return xGreatest_; }
    int yLeast() const { return yLeast_; }
    int yGreatest() const { return yGreatest_; }

private:
    struct Counter {
        int count = 0;
        int x = 0;
        int y = 0;
    };
    void query();
    void setPosition(int x, int y);
    void keepInsideLimits();
    void drawTextPointer();
    void eraseTextPointer();
    int buttonMask() const;

    TextScreen& screen_;
    QueryHook queryHook_;
    bool installed_ = true;
    bool textMode_ = true;
    int showCounter_ = -1;
    int x_ = 320, y_ = 100;
    int xLeast_ = 0, xGreatest_ = 639, yLeast_ = 0, yGreatest_ = 199;
    std::array<bool, 3> down_{};
    std::array<Counter, 3> presses_{};
    std::array<Counter, 3> releases_{};
    std::uint16_t screenMask_ = 0x77FF;
    std::uint16_t pointerMask_ = 0x7700;
    // The cell the drawn text pointer covers, to put back when it moves or hides.
    bool pointerDrawn_ = false;
    int drawnRow_ = 0, drawnColumn_ = 0;
    std::uint16_t savedCell_ = 0;
    std::uint64_t driverMoves_ = 0;
    std::uint64_t reads_ = 0;
};

}  // namespace pc
