#include "button_table.hpp"

#include <array>

#include "state.hpp"

namespace plumwick {

namespace {

struct ButtonPlace {
    std::string_view label;
    int column;
    int row;
    std::string_view commandLetter;
};

// The option buttons stand down the left edge, "beep" on the right, and the commands along
// the bottom, "exit" in the bottom right-hand corner.
constexpr std::array<ButtonPlace, buttonCount> buttonPlaces{{
    {"a", 3, 3, "a"},
    {"b", 3, 6, "b"},
    {"c", 3, 9, "c"},
    {"d", 3, 12, "d"},
    {"exit", 71, 21, "q"},
    {"next", 3, 21, ""},
    {"jump", 61, 21, "j"},
    {"beep", 71, 15, "s"},
    {"copy", 51, 21, "p"},
}};

}  // namespace

std::string_view commandLetterOf(int index) { return buttonPlaces.at(static_cast<std::size_t>(index)).commandLetter; }

void fillButtonTable(PlumwickState& s) {
    for (std::size_t i = 0; i < buttonPlaces.size(); ++i) {
        Button& button = s.buttonTable[i];
        button.column = static_cast<std::int16_t>(buttonPlaces[i].column);
        button.row = static_cast<std::int16_t>(buttonPlaces[i].row);
        button.label = std::string(buttonPlaces[i].label);
        button.label.resize(labelLength, ' ');
        button.enabled = -1;
    }
}

}  // namespace plumwick
