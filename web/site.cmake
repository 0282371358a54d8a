# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build: the game compiled to WebAssembly with the web backend,
# and the page around it, as a folder of static files in site/.
set(BYTOMAN_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the site's files go")
add_executable(bytoman_web src/web/main.cpp src/backends/web/web_backend.cpp src/backends/web/web_saves.cpp)
target_link_libraries(bytoman_web PRIVATE bytoman_game bytoman_recording bytoman_window_kit bytoman_host_files)
target_compile_definitions(bytoman_web PRIVATE BYTOMAN_VERSION="${PROJECT_VERSION}")
# Its runtime goes into the game's worker script, its WebAssembly into the site.
set(WEB_RUNTIME ${CMAKE_BINARY_DIR}/runtime)
set_target_properties(bytoman_web PROPERTIES OUTPUT_NAME bytoman SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${WEB_RUNTIME})
# The game runs in a worker (web/game_worker.js); its blocking waits become
# returns to the browser (Asyncify) at the worker's sleeps; the saved games
# live in IndexedDB (IDBFS).
target_link_options(bytoman_web PRIVATE
  -sASYNCIFY -sASYNCIFY_IMPORTS=[web_sleep,web_persist,web_fresh] -sASYNCIFY_STACK_SIZE=65536
  -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,UTF8ToString]
  -sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_bytoman_recording,_bytoman_largest_save,_bytoman_path_field_chars,_bytoman_language_codes,_bytoman_page_keys,_bytoman_is_saved_game,_bytoman_set_responsive,_bytoman_set_comforts,_bytoman_set_speaking]
  -lidbfs.js -fexceptions)

set(SITE_COPIES)
foreach(f web/manifest.webmanifest web/icon.svg)
  get_filename_component(name ${f} NAME)
  configure_file(${f} ${BYTOMAN_SITE}/${name} COPYONLY)
  list(APPEND SITE_COPIES ${BYTOMAN_SITE}/${name})
endforeach()
# The screenshots an install shows: the game's own pictures of its screens.
foreach(pair main:main-screen shop:hardware-shop)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 short)
  list(GET pair 1 screen)
  configure_file(docs/screens/${screen}.png ${BYTOMAN_SITE}/screenshot-${short}.png COPYONLY)
  list(APPEND SITE_COPIES ${BYTOMAN_SITE}/screenshot-${short}.png)
endforeach()
# The page's scripts, minified (Debian's terser, on its Node.js modules).
find_program(TERSER terser REQUIRED)
set(SITE_SCRIPTS)
find_program(NODE_EXECUTABLE NAMES node nodejs REQUIRED)
# The game's worker with the runtime after it, in one script.
set(RUNTIME_game_worker.js ${WEB_RUNTIME}/bytoman.js)
add_custom_command(OUTPUT ${BYTOMAN_SITE}/bytoman.wasm
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_RUNTIME}/bytoman.wasm ${BYTOMAN_SITE}/bytoman.wasm
  DEPENDS bytoman_web VERBATIM)
foreach(name page.js texts.js game_worker.js)
  set(runtime_needs)
  if(RUNTIME_${name})
    set(runtime_needs bytoman_web)
  endif()
  add_custom_command(OUTPUT ${BYTOMAN_SITE}/${name}
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${TERSER} ${CMAKE_SOURCE_DIR}/web/${name}
            ${RUNTIME_${name}} --compress --mangle --comments /SPDX-License-Identifier/ --output ${BYTOMAN_SITE}/${name}
    DEPENDS web/${name} ${runtime_needs} VERBATIM)
  list(APPEND SITE_SCRIPTS ${BYTOMAN_SITE}/${name})
endforeach()
# The page with its first language's texts, its style and its policy in it.
add_custom_command(OUTPUT ${BYTOMAN_SITE}/index.html
  COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/web/build_page.mjs ${CMAKE_SOURCE_DIR}/web/index.html
          ${CMAKE_SOURCE_DIR}/web/texts.js ${CMAKE_SOURCE_DIR}/web/page.css ${BYTOMAN_SITE}/index.html
          ${BYTOMAN_SITE} texts.js page.js game_worker.js bytoman.wasm
  DEPENDS web/index.html web/texts.js web/page.css web/build_page.mjs web/stamp.mjs ${SITE_SCRIPTS}
          ${BYTOMAN_SITE}/bytoman.wasm VERBATIM)
# The icons a phone installs the page with, drawn as the desktop's are.
set(BYTOMAN_HOST_ICONGEN "" CACHE FILEPATH "icongen built for the build machine")
if(NOT EXISTS "${BYTOMAN_HOST_ICONGEN}")
  message(FATAL_ERROR "The browser build needs -DBYTOMAN_HOST_ICONGEN=path/to/icongen")
endif()
set(WEB_ICONS ${BYTOMAN_SITE}/icon-192.png ${BYTOMAN_SITE}/icon-512.png ${BYTOMAN_SITE}/icon-maskable-512.png)
add_custom_command(OUTPUT ${WEB_ICONS} COMMAND ${BYTOMAN_HOST_ICONGEN} --web ${BYTOMAN_SITE}
  DEPENDS ${BYTOMAN_HOST_ICONGEN} COMMENT "Drawing the page's icons")
# The service worker, with every other file of this build and its hash.
set(SITE_PATHS ${BYTOMAN_SITE}/index.html ${SITE_SCRIPTS} ${BYTOMAN_SITE}/bytoman.wasm
  ${WEB_ICONS} ${SITE_COPIES})
list(TRANSFORM SITE_PATHS REPLACE "^${BYTOMAN_SITE}/" "" OUTPUT_VARIABLE SITE_NAMES)
# Those the page and its worker ask for by their contents' stamp.
list(TRANSFORM SITE_NAMES REPLACE "^(bytoman\\.wasm|game_worker\\.js|page\\.js|texts\\.js)$" "\\1?v")
add_custom_command(OUTPUT ${BYTOMAN_SITE}/sw.js
  COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/web/site_list.mjs ${CMAKE_SOURCE_DIR}/web/sw.js ${BYTOMAN_SITE}
          ${BYTOMAN_SITE}/sw.js ${SITE_NAMES}
  DEPENDS web/sw.js web/site_list.mjs bytoman_web ${SITE_PATHS} VERBATIM)
add_custom_target(site_page ALL DEPENDS ${BYTOMAN_SITE}/index.html ${WEB_ICONS} ${BYTOMAN_SITE}/sw.js)
