# Project-wide warnings and sanitizers, and a helper that makes one library per subsystem folder.
add_library(driftwalk_options INTERFACE)
target_compile_options(driftwalk_options INTERFACE -Wall -Wextra -Werror)
# GCC 12 reports std::string concatenations as overlapping copies at -O3 (GCC bug 105651).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(driftwalk_options INTERFACE -Wno-restrict)
endif()
target_include_directories(driftwalk_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
if(DRIFTWALK_FUZZ)
    # Every library carries libFuzzer's coverage hooks; only the fuzz programs link its main.
    target_compile_options(driftwalk_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    target_link_options(driftwalk_options INTERFACE -fsanitize=address,undefined)
endif()
if(DRIFTWALK_SANITIZE)
    target_compile_options(driftwalk_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(driftwalk_options INTERFACE -fsanitize=address,undefined)
endif()

# Every .cpp file of the listed folders under <root> that this build's platform takes, in <out>.
function(driftwalk_sources out root)
    set(sources "")
    foreach(dir IN LISTS ARGN)
        file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    # What the browser does differently lives in a twin file: Foo.cpp is shared, FooWeb.cpp is
    # built only for the browser and FooDesktop.cpp only for every other build.
    if(EMSCRIPTEN)
        list(FILTER sources EXCLUDE REGEX "Desktop\\.cpp$")
    else()
        list(FILTER sources EXCLUDE REGEX "Web\\.cpp$")
    endif()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# driftwalk_module(<target> DIRS <folder>... [PUBLIC <target>...] [PRIVATE <target>...])
# Sources are every .cpp of the listed folders under src/. PUBLIC are what the module's
# headers show to whoever links it; PRIVATE what only its sources use. A library the module's
# face hides goes PRIVATE, so its include path never reaches the code above (game code that
# includes <SDL.h> or a Bullet header does not build).
function(driftwalk_module target)
    cmake_parse_arguments(ARG "" "" "DIRS;PUBLIC;PRIVATE;DEPS" ${ARGN})
    if(ARG_DEPS)
        message(FATAL_ERROR "driftwalk_module(${target}): DEPS is split into PUBLIC and PRIVATE")
    endif()
    driftwalk_sources(sources src ${ARG_DIRS})
    if(sources)
        add_library(${target} STATIC ${sources})
        target_link_libraries(${target} PUBLIC driftwalk_options ${ARG_PUBLIC})
        target_link_libraries(${target} PRIVATE ${ARG_PRIVATE})
    else()
        if(ARG_PRIVATE)
            message(FATAL_ERROR "driftwalk_module(${target}): no sources to link PRIVATE to")
        endif()
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE driftwalk_options ${ARG_PUBLIC})
    endif()
endfunction()

# driftwalk_test(<name> DIRS <folder under tests/>... [SUPPORT <helper>...] DEPS <target>...)
# One test executable per library, built from the test folders of that library's source
# folders; every TEST becomes its own CTest case. SUPPORT names the helpers of tests/support
# (file names without .cpp) the program needs: they link different libraries, so each program
# takes only its own.
function(driftwalk_test name)
    cmake_parse_arguments(ARG "" "" "DIRS;SUPPORT;DEPS;ENV" ${ARGN})
    driftwalk_sources(sources tests ${ARG_DIRS})
    if(NOT sources)
        return()
    endif()
    foreach(helper IN LISTS ARG_SUPPORT)
        list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/support/${helper}.cpp)
    endforeach()
    set_property(GLOBAL APPEND PROPERTY DRIFTWALK_TEST_SOURCES ${sources})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        DRIFTWALK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        DRIFTWALK_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${ARG_ENV}")
endfunction()

# Stops the configuration when a .cpp file under tests/ is built into no test program: a test
# left in a folder no program lists (an old folder, or one whose source folder is new) would
# otherwise never run, and nothing would say so. Call it after the last driftwalk_test.
function(driftwalk_check_test_sources)
    file(GLOB_RECURSE all CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*.cpp)
    # The other platform's twin files are left out on purpose, as driftwalk_sources does.
    if(EMSCRIPTEN)
        list(FILTER all EXCLUDE REGEX "Desktop\\.cpp$")
    else()
        list(FILTER all EXCLUDE REGEX "Web\\.cpp$")
    endif()
    get_property(built GLOBAL PROPERTY DRIFTWALK_TEST_SOURCES)
    if(built)
        list(REMOVE_ITEM all ${built})
    endif()
    if(all)
        list(JOIN all "\n  " unbuilt)
        message(FATAL_ERROR "test sources that no test program builds:\n  ${unbuilt}\n"
            "Move each into the tests/ folder that mirrors the src/ folder it checks, or add "
            "its folder (or its tests/support helper) to a driftwalk_test in tests/CMakeLists.txt.")
    endif()
endfunction()

# driftwalk_bench(<name> DIRS <folder under bench/>... DEPS <target>...)
function(driftwalk_bench name)
    cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
    driftwalk_sources(sources bench ${ARG_DIRS})
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
    target_compile_definitions(${name} PRIVATE DRIFTWALK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()
