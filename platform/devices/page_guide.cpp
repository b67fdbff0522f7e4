#include "platform/page_guide.hpp"

#include <algorithm>

namespace pc {

void PageGuide::setClickPlaces(std::vector<ClickPlace> places) {
    // Each wait of a polling program sets its places on every pass; only a new set is news.
    if (places == places_) return;
    places_ = std::move(places);
    ++changes_;
}

void PageGuide::addDrawnText(std::string_view text, int x_px, int y_px) {
    std::erase_if(drawn_, [&](const DrawnText& d) { return d.x_px == x_px && d.y_px == y_px; });
    drawn_.push_back({std::string(text), x_px, y_px});
    ++changes_;
}

void PageGuide::clearDrawnText() {
    if (drawn_.empty()) return;
    drawn_.clear();
    ++changes_;
}

}  // namespace pc
