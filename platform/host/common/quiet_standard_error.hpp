#pragma once
// Libraries below SDL (sound servers, display protocols) may print diagnostics to standard
// error while SDL probes for hardware or servers that are not there; none of it helps a player,
// and the host says itself what it could not open. Standard error is silenced while this lives.
#include <fcntl.h>
#include <unistd.h>

namespace pc {

class QuietStandardError {
public:
    QuietStandardError() {
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

}  // namespace pc
