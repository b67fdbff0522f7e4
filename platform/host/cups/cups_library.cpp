/*
 * Binds the print library at run time by looking up each function by name and storing its address
 * in a table. One function does the loading and reports the first thing that went wrong; the other
 * runs it once for the usual library name and hands every later caller the same outcome.
 */
#include "private/cups_library.hpp"

#include <dlfcn.h>

#include <memory>
#include <mutex>

namespace pc {

namespace {

constexpr const char* cupsSoname = "libcups.so.2";

// The cast takes its type from the table field passed in, so nothing but the caller's pairing ties
// `name` to the right signature.
template <typename Call>
bool find(void* handle, const char* name, Call& call, std::string& why) {
    call = reinterpret_cast<Call>(::dlsym(handle, name));
    if (!call) why = std::string(name) + " is missing from it";
    return call != nullptr;
}

}  // namespace

const CupsLibrary* loadCupsLibrary(const char* soname, std::string& why) {
    // Never closed: the library keeps threads and settings of its own for the whole run.
    void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* says = ::dlerror();
        why = says ? says : soname;
        return nullptr;
    }
    auto lib = std::make_unique<CupsLibrary>();
    // The chain stops at the first symbol not found, so `why` names that one and a partly filled
    // table is never returned.
    const bool whole =
        find(handle, "cupsServer", lib->server, why) && find(handle, "cupsSetServer", lib->setServer, why) &&
        find(handle, "ippPort", lib->port, why) && find(handle, "ippSetPort", lib->setPort, why) &&
        find(handle, "cupsEncryption", lib->encryption, why) &&
        find(handle, "cupsSetEncryption", lib->setEncryption, why) && find(handle, "cupsUser", lib->user, why) &&
        find(handle, "cupsSetUser", lib->setUser, why) && find(handle, "httpConnect2", lib->connect, why) &&
        find(handle, "httpSetTimeout", lib->setTimeout, why) && find(handle, "httpGetFd", lib->fdOf, why) &&
        find(handle, "httpClose", lib->close, why) && find(handle, "cupsLastError", lib->lastError, why) &&
        find(handle, "cupsLastErrorString", lib->lastErrorString, why) &&
        find(handle, "cupsGetNamedDest", lib->getNamedDest, why) &&
        find(handle, "cupsFreeDests", lib->freeDests, why) && find(handle, "cupsGetOption", lib->getOption, why) &&
        find(handle, "cupsCreateJob", lib->createJob, why) &&
        find(handle, "cupsStartDocument", lib->startDocument, why) &&
        find(handle, "cupsWriteRequestData", lib->writeRequestData, why) &&
        find(handle, "cupsFinishDocument", lib->finishDocument, why) &&
        find(handle, "cupsCancelJob2", lib->cancelJob, why);
    if (!whole) {
        why = std::string(soname) + ": " + why;
        return nullptr;
    }
    return lib.release();  // kept, like the library, for the whole run
}

const CupsLibrary* cupsLibrary(std::string* why) {
    static std::once_flag loaded;
    static const CupsLibrary* library = nullptr;
    static std::string failure;
    // Callers arriving during the load wait here until it ends, so both statics can be read below
    // without a lock. A failed load returns normally and so counts as done: it is not tried again,
    // and its reason is repeated to each caller that asks.
    std::call_once(loaded, [] { library = loadCupsLibrary(cupsSoname, failure); });
    if (!library && why) *why = failure;
    return library;
}

}  // namespace pc
