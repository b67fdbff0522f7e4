// A build without speech-dispatcher's library: --speak and F9 say in one line that this build
// does not speak, and the run goes on silent.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "headless/script_player.hpp"
#include "speech/page_speech.hpp"
#include "temp_folder.hpp"

namespace {

TEST(NoSpeech, SpeakAndF9SayWhyInOneLineAndStayOff) {
    const support::TempFolder folder;
    pc::ScriptPlayer host(pc::script::parse("idle 1000000\n"));
    pc::Console console(host, pc::ConsoleSettings{folder.path() / "drive_c", true});
    pc::ProgramInfo info;
    info.command = "snarlgt";
    info.title = "Snarlgate";
    std::ostringstream errors;
    std::streambuf* const realErrors = std::cerr.rdbuf(errors.rdbuf());
    pc::PageSpeech speech(info, true);
    speech.polled(console, true);
    speech.toggle(console);
    std::cerr.rdbuf(realErrors);
    EXPECT_FALSE(speech.on());
    const std::string line =
        "snarlgt: no speech service (this build was made without speech-dispatcher's library), so Snarlgate plays "
        "without speech\n";
    EXPECT_EQ(errors.str(), line + line);
}

}  // namespace
