// The terminal's entry in the list of hosts: asked for with --terminal, or tried when there is
// no window; only a program on the text screen can use it.
#include "common/host_entry.hpp"

namespace pc {

namespace {

bool servesProgram(const ProgramInfo& info) { return info.textTerminal; }

}  // namespace

HostEntry terminalHostEntry(HostParts parts) {
    return {
        .askedBy = "--terminal",
        .serves = servesProgram,
        .listSaying = "plays in this terminal when there is none",
        .choice = {.options = {{.name = "--terminal",
                                .refused = [](const ProgramInfo& info) -> std::string {
                                    if (servesProgram(info)) return {};
                                    return "--terminal: " + info.title +
                                           " needs the graphics screen, which a terminal cannot show";
                                },
                                .help = {{"--terminal", sameForEvery("play in this terminal")}}}}},
        .unbuilt = "this build has no terminal host",
        .parts = parts,
    };
}

}  // namespace pc
