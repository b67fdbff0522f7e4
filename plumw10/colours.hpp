#pragma once
// The text palette colours the quiz writes in, by their PC numbers.

namespace plumwick::colour {

constexpr int black = 0;
constexpr int green = 2;
constexpr int red = 4;
constexpr int lightGrey = 7;
constexpr int darkGrey = 8;
constexpr int lightBlue = 9;
constexpr int yellow = 14;
constexpr int brightWhite = 15;

}  // namespace plumwick::colour
