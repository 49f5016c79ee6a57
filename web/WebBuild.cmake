# The browser build, included from the top CMakeLists.txt when emcmake configures the tree:
# the game, its engine and the thin executable, linked against the libraries that
# scripts/build-web-deps compiled from Debian's sources. Tests, tools and benchmarks stay on the
# desktop build; the browser has its own test (tests/web). `make web` runs all of it.
set(LEXIDROP_WEB_DEPS "" CACHE PATH "The prefix scripts/build-web-deps filled (BUILD/web-deps/prefix)")
if(NOT IS_DIRECTORY "${LEXIDROP_WEB_DEPS}/lib/cmake")
  message(FATAL_ERROR "LEXIDROP_WEB_DEPS='${LEXIDROP_WEB_DEPS}' is not a prefix made by scripts/build-web-deps; "
                      "`make web` builds one and passes it")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${LEXIDROP_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${LEXIDROP_WEB_DEPS}")

# emscripten's own SDL2 package (its network-fetched port) sits in its sysroot: ours are named.
foreach(package SDL2 SDL2_ttf)
  find_package(${package} CONFIG REQUIRED NO_DEFAULT_PATH PATHS "${LEXIDROP_WEB_DEPS}/lib/cmake/${package}")
endforeach()
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)

include_directories(${CMAKE_SOURCE_DIR})
# Inside the page the assets sit at /assets, packed into lexidrop.data beside the program.
add_compile_definitions(LEXIDROP_VERSION="${PROJECT_VERSION}" LEXIDROP_DEFAULT_ASSETS="/assets")
# -O2 for speed where it counts (the art set is painted at start-up) at a fair size. Bad input
# is reported through exceptions in places, so they are caught as on the desktop. clang 14
# takes C++20 coroutines through <experimental/coroutine> only with a deprecation warning.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

add_subdirectory(engine)
add_subdirectory(game)
add_subdirectory(app)

# Painting the art set is the longest part of the start-up, and the painters neither throw
# nor catch: compiled without exception support, their inner loops lose the landing pads that
# emscripten's exceptions put around calls. (An exception from below would still reach a
# catch above them; only their own locals would not be cleaned up on the way.)
file(GLOB painters CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/game/art/*.cpp" "${CMAKE_SOURCE_DIR}/engine/paint/*.cpp")
set_source_files_properties(${painters} DIRECTORY game engine/paint PROPERTIES COMPILE_OPTIONS "-fno-exceptions;-O3")

# The page: index.html and its style and script from web/, the program as lexidrop.js with
# lexidrop.wasm, and the assets and the two font files as lexidrop.data.
set(LEXIDROP_PAGE_DIR "${CMAKE_BINARY_DIR}/page")

# The fonts go to the phone cut down to the scripts the game writes in: Latin with Turkish, the
# combining marks (a list may spell İ as I and a dot), punctuation, arrows and the symbol blocks
# its buttons use (✓ ✗ ⌫ ★). A third of the full files' size; a text in another script would
# show empty boxes in the browser build, so widen the list when the game learns one.
set(font_dir /usr/share/fonts/truetype/dejavu)
set(font_ranges "U+0020-007E,U+00A0-024F,U+0300-036F,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF,U+2200-22FF,U+2300-23FF,U+25A0-25FF,U+2600-26FF,U+2700-27BF,U+FFFD")
find_program(PYFTSUBSET pyftsubset)
if(NOT PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset is missing: scripts/install-deps --web installs fonttools")
endif()
set(page_fonts)
foreach(font DejaVuSans DejaVuSans-Bold)
  if(NOT EXISTS "${font_dir}/${font}.ttf")
    message(FATAL_ERROR "${font_dir}/${font}.ttf is missing: scripts/install-deps installs fonts-dejavu-core")
  endif()
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/fonts/${font}.ttf"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/fonts"
    COMMAND ${PYFTSUBSET} "${font_dir}/${font}.ttf" "--unicodes=${font_ranges}" "--layout-features=*"
            "--output-file=${CMAKE_BINARY_DIR}/fonts/${font}.ttf" 2>/dev/null
    DEPENDS "${font_dir}/${font}.ttf"
    COMMENT "The page's ${font}")
  list(APPEND page_fonts "${CMAKE_BINARY_DIR}/fonts/${font}.ttf")
endforeach()
add_custom_target(web_fonts DEPENDS ${page_fonts})
add_dependencies(lexidrop web_fonts)
set_target_properties(lexidrop PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${LEXIDROP_PAGE_DIR}" SUFFIX ".js")
target_link_options(lexidrop PRIVATE
  -O2
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=1
  -lidbfs.js
  # Script helpers that SDL's browser code and web/pre.js call by name (a file, since their
  # names start with a dollar sign, which no shell leaves alone).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/js-functions.json"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  # The engine looks for the system's fonts where Debian keeps them.
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf"
)
# A change to the page's script or the assets must relink.
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET lexidrop APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js" ${asset_files} ${page_fonts})

add_custom_target(web_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_SOURCE_DIR}/web/index.html" "${LEXIDROP_PAGE_DIR}/index.html"
  DEPENDS "${CMAKE_SOURCE_DIR}/web/index.html"
  COMMENT "The page around the game")
add_dependencies(web_page lexidrop)
