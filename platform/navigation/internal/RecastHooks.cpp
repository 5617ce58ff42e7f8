/*
 * Sends failed Recast and Detour assertions to the error log when the build sets the hook macro to
 * nonzero. Install gives each library its own callback, and both callbacks pass their library's
 * name on to Report. With the macro at zero, Install does nothing and Available returns false.
 */
#include "platform/navigation/internal/RecastHooks.h"

#include <string>

#include "platform/core/Log.h"

#ifndef TUNNELFALL_RECAST_HAS_ASSERT_HOOKS
#define TUNNELFALL_RECAST_HAS_ASSERT_HOOKS 0
#endif

#if TUNNELFALL_RECAST_HAS_ASSERT_HOOKS
#include "DetourAssert.h"
#include "RecastAssert.h"

// The headers declare the hooks only without NDEBUG; the libraries found at configure time have
// them (platform/navigation/CMakeLists.txt checks).
#ifdef NDEBUG
typedef void(rcAssertFailFunc)(const char* expression, const char* file, int line);
void rcAssertFailSetCustom(rcAssertFailFunc* assertFailFunc);
typedef void(dtAssertFailFunc)(const char* expression, const char* file, int line);
void dtAssertFailSetCustom(dtAssertFailFunc* assertFailFunc);
#endif
#endif

namespace tf {
namespace {

#if TUNNELFALL_RECAST_HAS_ASSERT_HOOKS
void Report(const char* library, const char* expression, const char* file, int line) {
    // A null string is logged as a question mark, since a std::string must not be built from a
    // null pointer.
    Log::Error(std::string(library) + " refused its input: \"" + (expression ? expression : "?") +
               "\" failed at " + (file ? file : "?") + ":" + std::to_string(line));
}

void RecastFailed(const char* expression, const char* file, int line) {
    Report("Recast", expression, file, line);
}

void DetourFailed(const char* expression, const char* file, int line) {
    Report("Detour", expression, file, line);
}
#endif

}  // namespace

bool RecastHooks::Available() {
    return TUNNELFALL_RECAST_HAS_ASSERT_HOOKS != 0;
}

void RecastHooks::Install() {
#if TUNNELFALL_RECAST_HAS_ASSERT_HOOKS
    // A static local is initialised once, even when first calls race, so later calls skip the
    // setup.
    static const bool installed = [] {
        rcAssertFailSetCustom(&RecastFailed);
        dtAssertFailSetCustom(&DetourFailed);
        return true;
    }();
    (void)installed;
#endif
}

}  // namespace tf
