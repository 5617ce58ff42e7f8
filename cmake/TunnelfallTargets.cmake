# Helpers that give every library and test of the project the same warnings and layout.

set(TUNNELFALL_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
    -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)

# GCC 12 reports null dereferences and overlapping copies inside the standard library and
# GoogleTest that only exist after -O3 inlining; the -O2 builds keep both checks.
set(TUNNELFALL_RELEASE_QUIET)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(TUNNELFALL_RELEASE_QUIET -Wno-null-dereference -Wno-restrict)
endif()

function(tunnelfall_warnings target)
    target_compile_options(${target} PRIVATE ${TUNNELFALL_WARNINGS}
                           $<$<CONFIG:Release>:${TUNNELFALL_RELEASE_QUIET}>)
    if(TUNNELFALL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# tunnelfall_library(name SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A library per folder; its headers are included as "<folder>/<Header>.h" from the project root.
function(tunnelfall_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    tunnelfall_warnings(${name})
endfunction()

# tunnelfall_test(name SOURCES ... LIBS ...)
# One GoogleTest program per tested folder; each test case shows up in CTest on its own.
function(tunnelfall_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} tunnelfall_test_support GTest::gtest_main
                          GTest::gmock)
    tunnelfall_warnings(${name})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "TUNNELFALL_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
