# The browser build (Emscripten, the `web` preset): the libraries come from the prefix that
# scripts/web-deps.sh builds.

# The same folder as the script's: TUNNELFALL_WEB_CACHE, else $XDG_CACHE_HOME/tunnelfall-web, else
# ~/.cache/tunnelfall-web; the libraries lie in its prefix/.
if(NOT "$ENV{TUNNELFALL_WEB_CACHE}" STREQUAL "")
    set(tunnelfall_web_cache "$ENV{TUNNELFALL_WEB_CACHE}")
elseif(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(tunnelfall_web_cache "$ENV{XDG_CACHE_HOME}/tunnelfall-web")
else()
    set(tunnelfall_web_cache "$ENV{HOME}/.cache/tunnelfall-web")
endif()
set(TUNNELFALL_WEB_PREFIX "${tunnelfall_web_cache}/prefix" CACHE PATH
    "The libraries built for the web by scripts/web-deps.sh")
if(NOT EXISTS "${TUNNELFALL_WEB_PREFIX}/.recipe")
    message(FATAL_ERROR "No web libraries in ${TUNNELFALL_WEB_PREFIX}: run scripts/web-deps.sh "
                        "first (with the same TUNNELFALL_WEB_CACHE or XDG_CACHE_HOME)")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${TUNNELFALL_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${TUNNELFALL_WEB_PREFIX}")
# pkg-config sees only the prefix, never the host's libraries.
set(ENV{PKG_CONFIG_LIBDIR} "${TUNNELFALL_WEB_PREFIX}/lib/pkgconfig")

# The game throws and catches; Emscripten leaves exceptions off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# WebAssembly has no GMP, and ignores changes of the rounding mode that CGAL's interval
# arithmetic makes (CGAL checks this at start and aborts).
set(CGAL_DISABLE_GMP ON CACHE BOOL "CGAL without GMP in the browser")
add_compile_definitions(CGAL_DISABLE_GMP=1 CGAL_ALWAYS_ROUND_TO_NEAREST=1)
# Its C++ library has coroutines only under std::experimental (see platform/async/Coroutine.h),
# which its compiler takes with a warning that they move in the next version.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Its HTML minifier is called with a malformed command and fails the link; the pages are small.
add_link_options(-sMINIFY_HTML=0)
# SDL's browser sound calls two helpers of the Emscripten runtime that only come when asked for;
# web/runtime.js asks for them (a '$' in a flag would not survive the shell).
add_link_options("SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/runtime.js"
                 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=tunnelfall_runtime_helpers)
