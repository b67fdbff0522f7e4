#pragma once
// The print spool's client library, loaded at the first print rather than at every start
// (it costs a start several milliseconds and megabytes that a run without printing never
// uses). The calls the printer makes are reached through this table; the declarations come
// from the library's own headers, so a changed signature fails the build.
#include <cups/cups.h>

#include <string>

namespace pc {

struct CupsLibrary {
    decltype(&::cupsServer) server;
    decltype(&::cupsSetServer) setServer;
    decltype(&::ippPort) port;
    decltype(&::ippSetPort) setPort;
    decltype(&::cupsEncryption) encryption;
    decltype(&::cupsSetEncryption) setEncryption;
    decltype(&::cupsUser) user;
    decltype(&::cupsSetUser) setUser;
    decltype(&::httpConnect2) connect;
    decltype(&::httpSetTimeout) setTimeout;
    decltype(&::httpGetFd) fdOf;
    decltype(&::httpClose) close;
    decltype(&::cupsLastError) lastError;
    decltype(&::cupsLastErrorString) lastErrorString;
    decltype(&::cupsGetNamedDest) getNamedDest;
    decltype(&::cupsFreeDests) freeDests;
    decltype(&::cupsGetOption) getOption;
    decltype(&::cupsCreateJob) createJob;
    decltype(&::cupsStartDocument) startDocument;
    decltype(&::cupsWriteRequestData) writeRequestData;
    decltype(&::cupsFinishDocument) finishDocument;
    decltype(&::cupsCancelJob2) cancelJob;
};

// The library under its run-time name, loaded at the first call and kept for the rest of
// the run; null when it cannot be loaded or lacks a call, with the reason in `why`. Safe
// from any thread.
const CupsLibrary* cupsLibrary(std::string* why = nullptr);

// Loads the library named `soname` afresh and fills the table; null, with the reason in
// `why`, when it cannot. What cupsLibrary() does once for the library's own name.
const CupsLibrary* loadCupsLibrary(const char* soname, std::string& why);

}  // namespace pc
