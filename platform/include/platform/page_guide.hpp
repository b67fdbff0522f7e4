#pragma once
// What the program says about its page for players who cannot aim a pointer or cannot see the
// screen: the places where a click counts in the wait it is in, and the text it drew as
// pictures. The console draws nothing of it and the program never reads it back; hosts use it
// to move a keyboard pointer between the places and to show or speak the page's text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// A place where a click counts, in the mouse driver's units (text mode: 8 a cell; graphics
// mode: x 2 a pixel, y 1 a pixel). Every position from first to last, both included, counts.
struct ClickPlace {
    std::string name;  // the caption the player reads on it (code page 437), such as "next"
    int xFirst_units = 0, yFirst_units = 0;
    int xLast_units = 0, yLast_units = 0;
    bool operator==(const ClickPlace&) const = default;
};

// Text the program drew in the graphics screen, pixel by pixel or in its cells, with the
// pixel position of its first character's top left corner.
struct DrawnText {
    std::string text;  // code page 437
    int x_px = 0, y_px = 0;
    bool operator==(const DrawnText&) const = default;
};

class PageGuide {
public:
    // The wait about to start counts clicks on these places, in reading order. A wait that
    // counts no click (a typed line, a key) gives none.
    void setClickPlaces(std::vector<ClickPlace> places);
    const std::vector<ClickPlace>& clickPlaces() const { return places_; }

    // The program drew `text` in the graphics screen. Text written over the same spot
    // replaces what was there.
    void addDrawnText(std::string_view text, int x_px, int y_px);
    // The page was wiped: what was drawn before is gone.
    void clearDrawnText();
    const std::vector<DrawnText>& drawnText() const { return drawn_; }

    // Raised on every change, so a host can tell when to read the guide again.
    std::uint64_t changeCount() const { return changes_; }

private:
    std::vector<ClickPlace> places_;
    std::vector<DrawnText> drawn_;
    std::uint64_t changes_ = 0;
};

}  // namespace pc
