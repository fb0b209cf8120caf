# The browser build of the `rollmaze` target (Emscripten's toolchain): each platform/web/*.cpp
# stands in for the app/ or platform/sdl/ file of the same name, if any, and the program becomes a
# static site in ROLLMAZE_WEB_SITE: index.html, index.js, index.wasm, the content in two packages
# (menu.data: what the main menu shows; rest.data: the rest, fetched behind it), gzipped copies
# of index.wasm and rest.data that the page unpacks, the page's script,
# its manifest and icons, and the service worker that keeps them all for offline starts.
set(ROLLMAZE_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Folder of the browser build's static site")
set(web_dir ${PROJECT_SOURCE_DIR}/platform/web)

file(GLOB web_sources CONFIGURE_DEPENDS ${web_dir}/*.cpp)
foreach(target rollmaze rollmaze_sdl)
  get_target_property(sources ${target} SOURCES)
  foreach(web_source ${web_sources})
    get_filename_component(name ${web_source} NAME)
    list(FILTER sources EXCLUDE REGEX "/(app|platform/sdl)/${name}$")
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${sources})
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
