# The browser build of the `rollmaze` target (Emscripten's toolchain): the program compiles the
# web sources listed below in place of the desktop files they stand in for, and becomes a static
# site in ROLLMAZE_WEB_SITE: index.html, index.js, index.wasm, the content in two packages
# (menu.data: what the main menu shows; rest.data: the rest, fetched behind it), gzipped copies
# of index.wasm and rest.data that the page unpacks, the page's script, its manifest and icons,
# and the service worker that keeps them all for offline starts.
set(ROLLMAZE_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Folder of the browser build's static site")
set(web_dir ${PROJECT_SOURCE_DIR}/platform/web)

# Each source of platform/web/, then the desktop source (of `rollmaze` or `rollmaze_sdl`) it stands
# in for, or NONE. Listed by hand: a renamed, missing or unlisted file on either side stops the
# configuration instead of changing silently what the browser build compiles.
set(web_source_pairs
  FrameLoop.cpp         app/FrameLoop.cpp
  NetworkInterface.cpp  platform/sdl/NetworkInterface.cpp
  ScaledPng.cpp         platform/sdl/ScaledPng.cpp
  PageEvents.cpp        NONE
  Vibration.cpp         platform/sdl/Vibration.cpp)

set(web_sources "")
set(replaced_sources "")
list(LENGTH web_source_pairs pair_items)
math(EXPR last_pair "${pair_items} - 2")
foreach(i RANGE 0 ${last_pair} 2)
  math(EXPR j "${i} + 1")
  list(GET web_source_pairs ${i} web_source)
  list(GET web_source_pairs ${j} desktop_source)
  if(NOT EXISTS ${web_dir}/${web_source})
    message(FATAL_ERROR "platform/web/${web_source}, listed in platform/web/Site.cmake, does not exist")
  endif()
  list(APPEND web_sources ${web_dir}/${web_source})
  if(NOT desktop_source STREQUAL "NONE")
    list(APPEND replaced_sources ${PROJECT_SOURCE_DIR}/${desktop_source})
  endif()
endforeach()

file(GLOB present_web_sources CONFIGURE_DEPENDS ${web_dir}/*.cpp)
foreach(present ${present_web_sources})
  if(NOT present IN_LIST web_sources)
    message(FATAL_ERROR "${present} is not listed in platform/web/Site.cmake: say what it stands in for")
  endif()
endforeach()

# Each replaced file leaves the one target that compiles it.
set(removed_sources "")
foreach(target rollmaze rollmaze_sdl)
  get_target_property(sources ${target} SOURCES)
  set(kept_sources "")
  foreach(source ${sources})
    if(source IN_LIST replaced_sources)
      list(APPEND removed_sources ${source})
    else()
      list(APPEND kept_sources ${source})
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept_sources})
endforeach()
foreach(replaced ${replaced_sources})
  if(NOT replaced IN_LIST removed_sources)
    message(FATAL_ERROR "${replaced}, which platform/web/Site.cmake replaces, is compiled by neither "
                        "rollmaze nor rollmaze_sdl")
  endif()
endforeach()
target_sources(rollmaze PRIVATE ${web_sources})
# EM_ASM names its arguments $0, $1, ...
set_source_files_properties(${web_sources} PROPERTIES COMPILE_OPTIONS -Wno-dollar-in-identifier-extension)

pkg_check_modules(WEB_SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(WEB_SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
target_link_libraries(rollmaze PRIVATE PkgConfig::WEB_SDL2 PkgConfig::WEB_SDL2_IMAGE)
set_target_properties(rollmaze PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${ROLLMAZE_WEB_SITE})
target_link_options(rollmaze PRIVATE
  -sENVIRONMENT=web -sMINIFY_HTML=0 -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  # What SDL's own JavaScript calls (a file: CMake and the shell would eat the names' "$").
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/sdl_js_functions.json
  --shell-file ${web_dir}/shell.html)
set_property(TARGET rollmaze APPEND PROPERTY LINK_DEPENDS ${web_dir}/shell.html)

# The content is packed after the link: a changed scene, sprite or sound links again.
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set_property(TARGET rollmaze APPEND PROPERTY LINK_DEPENDS ${web_content})

find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(TARGET rollmaze POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/page.js ${web_dir}/manifest.webmanifest ${ROLLMAZE_WEB_SITE}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_web_icons.py ${ROLLMAZE_WEB_SITE}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/pack_web_content.py
    ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${PROJECT_SOURCE_DIR}/content ${ROLLMAZE_WEB_SITE}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gzip_web_files.py ${ROLLMAZE_WEB_SITE} index.wasm rest.data
  # Last: it names every file of the site.
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_service_worker.py
    ${web_dir}/service-worker.js ${ROLLMAZE_WEB_SITE}
  VERBATIM)
set_property(TARGET rollmaze APPEND PROPERTY LINK_DEPENDS ${web_dir}/page.js ${web_dir}/service-worker.js)
