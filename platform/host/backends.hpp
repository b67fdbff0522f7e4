#pragma once
// The interactive hosts the launcher can pick. Each returns nothing, with the reason in
// `whyNot`, when it cannot run here (no display, no terminal).
#include <memory>
#include <string>

#include "host_options.hpp"
#include "platform/host.hpp"
#include "platform/launcher.hpp"

namespace pc {

std::unique_ptr<Host> makeWindowHost(const HostOptions& options, const ProgramInfo& info, std::string& whyNot);
std::unique_ptr<Host> makeTerminalHost(const HostOptions& options, const ProgramInfo& info, std::string& whyNot);

}  // namespace pc
