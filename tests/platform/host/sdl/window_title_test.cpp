// The window's title notes (a screenshot saved, where LPT1's printout went for want of a
// printer): on SDL's own stand-in display, the note after the program's name for two seconds,
// then the name alone again at the program's next poll.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/console.hpp"
#include "sdl/private/window_host.hpp"
#include "temp_folder.hpp"

namespace {

TEST(WindowTitle, ANoteShowsAfterTheNameForTwoSecondsThenTheNameAlone) {
    const support::TempFolder folder;
    // The window's own files in the test's folder; the software renderer as asked, so no
    // renderer probe is started.
    setenv("XDG_STATE_HOME", folder.path().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        const pc::ProgramInfo info{.command = "tester", .title = "Tester", .version = "0", .sound = false};
        pc::HostOptions options;
        options.mute = true;
        pc::WindowHost host(options, pc::WindowOptions{}, info);
        pc::Console console(host, pc::ConsoleSettings{});
        host.attach(console);
        SDL_Window* window = SDL_GetWindowFromID(1);
        ASSERT_NE(window, nullptr);
        EXPECT_STREQ(SDL_GetWindowTitle(window), "Tester");
        host.note("printed to ~/Documents/tester printout 2027-01-03 18.30.05.txt");
        const auto noted = std::chrono::steady_clock::now();
        EXPECT_STREQ(SDL_GetWindowTitle(window),
                     "Tester \u2014 printed to ~/Documents/tester printout 2027-01-03 18.30.05.txt");
        host.inputQuery(console, pc::InputQueryKind::mouse);
        const bool soon = std::chrono::steady_clock::now() - noted < std::chrono::milliseconds(1500);
        EXPECT_TRUE(!soon || std::string(SDL_GetWindowTitle(window)) != "Tester") << "the note stays for its time";
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
        host.inputQuery(console, pc::InputQueryKind::mouse);
        EXPECT_STREQ(SDL_GetWindowTitle(window), "Tester");
        host.finish(console, pc::ProgramEnd{});
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
