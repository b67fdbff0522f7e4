#pragma once
// The program's icon for its window, made at build time from its own screen (make_icons).
#include "platform/program_info.hpp"

extern const pc::ProgramIcon programIcon;
