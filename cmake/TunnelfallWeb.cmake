# The browser build (Emscripten, the `web` preset): the libraries come from the prefix that
# scripts/web-deps.sh builds.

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
