#pragma once
// The program's icon for its window, made at build time from its own screen (make_icons).
#include "platform/launcher.hpp"

extern const pc::ProgramIcon programIcon;
