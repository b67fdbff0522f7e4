#pragma once
// The terminal as the console needs it, and back as it was: raw input (no echo, no line
// editing, no signals from Ctrl+C), and as far as the terminal has them the alternate screen,
// a hidden cursor, no automatic wrapping, mouse reports when the console has a mouse, and the
// program's title. Lines written to standard error meanwhile, when it is this terminal, are
// held back and written once the terminal is put back, so that they neither break the
// picture nor vanish with the alternate screen.
#include <string>

namespace pc {

// The sequences that enter the modes and leave them, as this terminal takes them. Empty
// ones are not sent.
struct ModeSequences {
    std::string enter;  // the alternate screen, no wrapping, hidden cursor, colours reset, cleared
    std::string leave;  // the colours reset, wrapping, the cursor, the alternate screen left
    std::string enterMouse, leaveMouse;
    // The program's title is titleStart + title + titleEnd; titleLeave puts the terminal's
    // own back, where it can.
    std::string titleStart, titleEnd, titleLeave;
};

// The modes of an xterm-compatible terminal: the alternate screen, mouse reports of button
// presses, drags and all motion in the SGR form, the title on the terminal's title stack.
ModeSequences xtermModeSequences();

class TerminalModes {
public:
    // Remembers the terminal's settings on `inputFd`; enters nothing yet. The mouse is asked
    // for when `mouseReports` and the terminal has it; the title is set when given and the
    // terminal has one.
    TerminalModes(int inputFd, int outputFd, const ModeSequences& sequences, bool mouseReports,
                  const std::string& title = {});
    ~TerminalModes();  // leave()
    // Whether mouse reports are asked of the terminal (its entry has them and they are wanted).
    bool asksMouseReports() const { return mouseReports_; }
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
    ModeSequences sequences_;
    bool mouseReports_;
    std::string title_;
};

// Puts the terminal back from a signal handler, or while the host's thread is held: only
// async-signal-safe calls, and no wait on the terminal (what it does not take at once is
// left out; its settings are put back at once). Does nothing when no modes are entered (or
// they were left already).
void leaveTerminalModesFromSignal() noexcept;

}  // namespace pc
