# The browser build's libraries (used instead of Dependencies.cmake when EMSCRIPTEN is set).
# scripts/web builds them from Debian's source packages into DRIFTWALK_WEB_PREFIX; this file
# gives them the same target names the native build gets from the system, so src/ links
# alike on both. The host's /usr/include never reaches the web include path.
set(DRIFTWALK_WEB_PREFIX "$ENV{DRIFTWALK_WEB_PREFIX}" CACHE PATH
    "Prefix holding the libraries built for the web by scripts/web")
if(NOT DRIFTWALK_WEB_PREFIX OR NOT EXISTS "${DRIFTWALK_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "web build: no libraries at DRIFTWALK_WEB_PREFIX "
        "\"${DRIFTWALK_WEB_PREFIX}\" (expected lib/libSDL2.a); build with scripts/web")
endif()
if(DRIFTWALK_TESTS OR DRIFTWALK_BENCH)
    message(FATAL_ERROR "web build: the tests and benchmarks are native only; "
        "configure with the web preset")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${DRIFTWALK_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${DRIFTWALK_WEB_PREFIX}")

# The game reports bad files by throwing: with WebAssembly's own exceptions, which every
# browser with WebGL 2 runs, a call that may throw costs no trip through JavaScript and no
# wrapper per call site (the program is about a tenth smaller than with -fexceptions).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The game at -O2: measured in web-test, it is the smallest of -O2, -O3, -Os and -Oz once
# gzipped but for -Os (1.16 MB against 1.10 MB), and its frame callback stays as fast as at
# -O3 (0.6 ms at 540x960), where -Os and -Oz take about twice as long (no inlining of the hot
# vector maths). The libraries scripts/web builds are at -Oz: the frame time is not in them.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
# Static-only installs name their targets *-static; the game links the plain names.
foreach(lib SDL2 SDL2_ttf SDL2_mixer)
    if(NOT TARGET ${lib}::${lib})
        add_library(${lib}::${lib} INTERFACE IMPORTED)
        target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
    endif()
endforeach()

function(driftwalk_web_static_library target)
    cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES" ${ARGN})
    add_library(${target} INTERFACE IMPORTED)
    foreach(lib IN LISTS ARG_LIBS)
        set(file "${DRIFTWALK_WEB_PREFIX}/lib/lib${lib}.a")
        if(NOT EXISTS "${file}")
            message(FATAL_ERROR "web build: ${file} is missing; run scripts/web again")
        endif()
        target_link_libraries(${target} INTERFACE "${file}")
    endforeach()
    target_include_directories(${target} INTERFACE ${ARG_INCLUDES})
endfunction()

driftwalk_web_static_library(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath
    INCLUDES "${DRIFTWALK_WEB_PREFIX}/include/bullet")
driftwalk_web_static_library(SQLite::SQLite3 LIBS sqlite3
    INCLUDES "${DRIFTWALK_WEB_PREFIX}/include")

# WebGL 2 is the browser's GLES 3.0; emscripten provides the headers and the bindings.
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED)
target_link_options(PkgConfig::GLESV2 INTERFACE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(PkgConfig::EGL INTERFACE IMPORTED)
# The browser has no fontconfig: FontLocator reads the fonts the page preloads.
add_library(Fontconfig::Fontconfig INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)

# Header-only libraries, each reached through a link to its own /usr/include folder.
set(header_links "${PROJECT_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${header_links}")
foreach(folder glm nlohmann CLI stb)
    if(NOT EXISTS "/usr/include/${folder}")
        message(FATAL_ERROR "web build: /usr/include/${folder} is missing; run scripts/install-deps")
    endif()
    file(CREATE_LINK "/usr/include/${folder}" "${header_links}/${folder}" SYMBOLIC)
endforeach()
foreach(target glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
    add_library(${target} INTERFACE IMPORTED)
    target_include_directories(${target} INTERFACE "${header_links}")
endforeach()
# Debian's libstb carries the compiled functions for the host only: compile them here.
set(stb_source "${PROJECT_BINARY_DIR}/web-stb/stb_image_write.c")
file(CONFIGURE OUTPUT "${stb_source}" CONTENT
    "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n")
add_library(driftwalk_web_stb STATIC "${stb_source}")
target_include_directories(driftwalk_web_stb PUBLIC "${header_links}")
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_link_libraries(PkgConfig::STB INTERFACE driftwalk_web_stb)

# The two fonts the game draws with, cut down to the characters it can show (they are most of
# the download otherwise): tools/drawn-characters reads every text the game has, so a new
# label, hint or symbol reaches the browser's font with the next build.
set(web_fonts "${PROJECT_BINARY_DIR}/web-fonts")
set(drawn_characters "${PROJECT_SOURCE_DIR}/tools/drawn-characters")
file(GLOB_RECURSE drawn_sources CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/data/scenes/*.json" "${PROJECT_SOURCE_DIR}/data/levels/*.json"
    "${PROJECT_SOURCE_DIR}/src/*.cpp" "${PROJECT_SOURCE_DIR}/src/*.h")
set(font_files "")
foreach(face DejaVuSans DejaVuSans-Bold)
    set(from "/usr/share/fonts/truetype/dejavu/${face}.ttf")
    set(to "${web_fonts}/${face}.ttf")
    if(NOT EXISTS "${from}")
        message(FATAL_ERROR "web build: ${from} is missing; run scripts/install-deps")
    endif()
    add_custom_command(OUTPUT "${to}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${web_fonts}"
        COMMAND "${drawn_characters}" subset "${from}" "${to}"
        DEPENDS "${from}" "${drawn_characters}" ${drawn_sources} VERBATIM)
    list(APPEND font_files "${to}")
endforeach()
# The web app manifest beside the program (the page is written once the program is built).
set(page_files "")
foreach(file manifest.webmanifest)
    set(from "${PROJECT_SOURCE_DIR}/src/app/web/${file}")
    add_custom_command(OUTPUT "${PROJECT_BINARY_DIR}/${file}"
        COMMAND "${CMAKE_COMMAND}" -E copy "${from}" "${PROJECT_BINARY_DIR}/${file}"
        DEPENDS "${from}" VERBATIM)
    list(APPEND page_files "${PROJECT_BINARY_DIR}/${file}")
endforeach()
# The home screen's icons, drawn from the game's own icon.
find_program(DRIFTWALK_RSVG_CONVERT rsvg-convert REQUIRED)
set(game_icon "${PROJECT_SOURCE_DIR}/dist/driftwalk.svg")
foreach(size 192 512)
    add_custom_command(OUTPUT "${PROJECT_BINARY_DIR}/icon-${size}.png"
        COMMAND "${DRIFTWALK_RSVG_CONVERT}" --width=${size} --height=${size}
            --output "${PROJECT_BINARY_DIR}/icon-${size}.png" "${game_icon}"
        DEPENDS "${game_icon}" VERBATIM)
    list(APPEND page_files "${PROJECT_BINARY_DIR}/icon-${size}.png")
endforeach()
# The scene and level files go into the data package without their indentation (a fifth of
# their compressed size).
set(web_data "${PROJECT_BINARY_DIR}/web-data")
set(minify_json "${PROJECT_SOURCE_DIR}/tools/minify-json")
file(GLOB scene_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/data/scenes/*.json")
file(GLOB level_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/data/levels/*.json")
add_custom_command(OUTPUT "${web_data}/stamp"
    COMMAND "${minify_json}" "${PROJECT_SOURCE_DIR}/data/scenes"
        "${web_data}/scenes"
    COMMAND "${minify_json}" "${PROJECT_SOURCE_DIR}/data/levels"
        "${web_data}/levels"
    COMMAND "${CMAKE_COMMAND}" -E touch "${web_data}/stamp"
    DEPENDS "${minify_json}" ${scene_sources} ${level_sources} VERBATIM)
add_custom_target(driftwalk_web_files DEPENDS ${font_files} ${page_files} "${web_data}/stamp")

# The program itself becomes driftwalk.js + .wasm + .data beside the page. Applied once src/
# has made the target.
function(driftwalk_web_program)
    set(web "${PROJECT_SOURCE_DIR}/src/app/web")
    file(GLOB_RECURSE data_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/data/*")
    set_target_properties(driftwalk PROPERTIES SUFFIX ".js"
        RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}"
        LINK_DEPENDS
        "${data_files};${font_files};${web_data}/stamp;${web}/pre.js;${web}/library-funcs.json")
    add_dependencies(driftwalk driftwalk_web_files)
    target_link_options(driftwalk PRIVATE
        -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
        # Helpers emscripten's own SDL port would add; a file, as "$" does not survive quoting.
        "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-funcs.json"
        "--pre-js=${web}/pre.js"
        "--preload-file=${web_data}/scenes@/data/scenes"
        "--preload-file=${web_data}/levels@/data/levels"
        "--preload-file=${web_fonts}@/fonts")
    # The page and the service worker last, sized and named after what was just built.
    add_custom_command(OUTPUT "${PROJECT_BINARY_DIR}/sw.js" "${PROJECT_BINARY_DIR}/index.html"
        COMMAND "${CMAKE_COMMAND}" "-DPAGE=${web}/index.html" "-DTEMPLATE=${web}/sw.js"
            "-DSITE=${PROJECT_BINARY_DIR}" -P "${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake"
        DEPENDS driftwalk "${web}/index.html" "${web}/sw.js"
            "${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake" ${page_files}
        VERBATIM)
    add_custom_target(driftwalk_web_worker ALL
        DEPENDS "${PROJECT_BINARY_DIR}/sw.js" "${PROJECT_BINARY_DIR}/index.html")
endfunction()
cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL driftwalk_web_program)
