#pragma once
// What the print spool says is wrong with a print queue, as one line for the player: no
// default printer and how to set one, a queue that is not there, stopped or refusing jobs.
#include <optional>
#include <string>

struct _http_s;  // NOLINT(bugprone-reserved-identifier): libcups' own name for a connection

namespace pc {

struct CupsLibrary;

// What is wrong with the print queue `queue` (the default when empty) now, asked over the
// spool connection `http`, given the spool's own last error text `lastError`. Called on the
// thread that talked to the spool, whose last error it reads, through the loaded `cups`.
std::string printQueueTrouble(const CupsLibrary& cups, _http_s* http, const std::optional<std::string>& queue,
                              const std::string& lastError);

}  // namespace pc
