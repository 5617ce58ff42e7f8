/*
 * Routes failed assertions in Recast and Detour to the error log. Install registers one small
 * callback per library, and both pass their details to Report with the library's name added. The
 * callbacks return normally, so the library code carries on after the failure is logged.
 */
#include "platform/navigation/internal/RecastHooks.h"

#include <string>

#include "DetourAssert.h"
#include "RecastAssert.h"
#include "platform/core/Log.h"

// The headers declare the hooks only without NDEBUG; the libraries always have them.
#ifdef NDEBUG
typedef void(rcAssertFailFunc)(const char* expression, const char* file, int line);
void rcAssertFailSetCustom(rcAssertFailFunc* assertFailFunc);
typedef void(dtAssertFailFunc)(const char* expression, const char* file, int line);
void dtAssertFailSetCustom(dtAssertFailFunc* assertFailFunc);
#endif

namespace tf {
namespace {

// Null texts become "?", since building a std::string from a null pointer is undefined.
void Report(const char* library, const char* expression, const char* file, int line) {
    Log::Error(std::string(library) + " refused its input: \"" + (expression ? expression : "?") +
               "\" failed at " + (file ? file : "?") + ":" + std::to_string(line));
}

void RecastFailed(const char* expression, const char* file, int line) {
    Report("Recast", expression, file, line);
}

void DetourFailed(const char* expression, const char* file, int line) {
    Report("Detour", expression, file, line);
}

}  // namespace

void RecastHooks::Install() {
    // The static's initialiser runs once, even when several threads arrive together, so later
    // calls do nothing.
    static const bool installed = [] {
        rcAssertFailSetCustom(&RecastFailed);
        dtAssertFailSetCustom(&DetourFailed);
        return true;
    }();
    (void)installed;
}

}  // namespace tf
