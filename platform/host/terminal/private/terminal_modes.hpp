#pragma once
// The terminal as the console needs it, and back as it was: raw input (no echo, no line
// editing, no signals from Ctrl+C), the alternate screen, a hidden cursor, no automatic
// wrapping, mouse reports with motion when the console has a mouse, and the program's title
// (the terminal's own kept on its title stack). Lines written to standard error meanwhile,
// when it is this terminal, are held back and written once the terminal is put back, so
// that they neither break the picture nor vanish with the alternate screen.
#include <string>

namespace pc {

class TerminalModes {
public:
    // Remembers the terminal's settings on `inputFd`; enters nothing yet.
    TerminalModes(int inputFd, int outputFd, bool mouseReports, const std::string& title = {});
    ~TerminalModes();  // leave()
    TerminalModes(const TerminalModes&) = delete;
    TerminalModes& operator=(const TerminalModes&) = delete;

    // Puts the terminal into the console's modes. Returns false, with the terminal
    // untouched, when its settings cannot be read or changed.
    bool enter();
    // Puts back the settings found and leaves every mode entered. Safe to call again.
    void leave();
    bool entered() const;

private:
    int inputFd_, outputFd_;
    bool mouseReports_;
    std::string title_;
};

// Puts the terminal back from a signal handler, or while the host's thread is held: only
// async-signal-safe calls, and no wait on the terminal (what it does not take at once is
// left out; its settings are put back at once). Does nothing when no modes are entered (or
// they were left already).
void leaveTerminalModesFromSignal() noexcept;

}  // namespace pc
