# The web runtime's build (emcmake cmake -DVOK_WEB_DEPS=PREFIX, as
# tools/web-build.sh runs it): the libraries come from tools/cross-deps.sh web's
# prefix, linked by path, since they install no pkg-config files of their own
# and -lSDL2_mixer would make emcc reach for a port of its own.
if(NOT VOK_WEB_DEPS)
  message(FATAL_ERROR "VOK_WEB_DEPS: the prefix that tools/cross-deps.sh web printed")
endif()
set(web_libraries SDL2_ttf freetype harfbuzz SDL2_image SDL2_mixer vorbisfile vorbis ogg SDL2)
list(TRANSFORM web_libraries PREPEND ${VOK_WEB_DEPS}/lib/lib)
list(TRANSFORM web_libraries APPEND .a)
add_library(web_sdl INTERFACE)
target_include_directories(web_sdl INTERFACE ${VOK_WEB_DEPS}/include/SDL2 ${VOK_WEB_DEPS}/include)
target_link_libraries(web_sdl INTERFACE ${web_libraries})
add_library(PkgConfig::SDL2 ALIAS web_sdl)
add_library(PkgConfig::SDL2_MIXER ALIAS web_sdl)

# A script error leaves through an exception; without them the first one would
# abort the page. Catching costs every call that might throw a round trip
# through JavaScript where a frame has something to clean up; so only the
# functions that catch do (each where it is inlined too). An exception passes
# the frames between without cleaning them up: what it leaves behind is lost
# only as the game ends, as every exception ends the game on the web.
set(web_catching main _Z7runGamev _ZL12runUntilQuitv _Z10loadScriptPKc _ZN12_GLOBAL__N_117loadProgramBufferEv
  _ZN12_GLOBAL__N_113runScriptFileEPKcP11SDL_Surface _Z12runLevelMainv _Z12runEventLoopv)
list(JOIN web_catching "," web_catching)
add_compile_options(-fexceptions "-sEXCEPTION_CATCHING_ALLOWED=[${web_catching}]")
add_link_options(-fexceptions "-sEXCEPTION_CATCHING_ALLOWED=[${web_catching}]")

# The page's runtime: vok.js and vok.wasm, which the page (platform/web/)
# starts with the game's files already in place. ASYNCIFY lets main(), a
# runaway loop and a wait for input sleep, handing the tab back to the browser.
# The libraries' web audio needs two functions that nothing else pulls in;
# their names begin with a $, which reaches emcc intact only from a file.
file(WRITE ${PROJECT_BINARY_DIR}/web_library_functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")
set(web_link_options -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sTOTAL_STACK=1048576 -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_BINARY_DIR}/web_library_functions.json)
function(vok_web_runtime)
  target_link_options(vok PRIVATE ${web_link_options} -sENVIRONMENT=web
    -sEXPORTED_FUNCTIONS=_main,_vok_request_quit -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency)
  # What export --web copies beside a game: the page and the runtime.
  add_custom_target(web_runtime ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/web
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:vok>/vok.js $<TARGET_FILE_DIR:vok>/vok.wasm
      ${PROJECT_SOURCE_DIR}/platform/web/index.html ${PROJECT_BINARY_DIR}/web/
    DEPENDS vok)
  # The differential runner under node, on the host's files.
  add_executable(vok_script_runner ${PROJECT_SOURCE_DIR}/tools/differential/script_runner.cpp)
  target_link_libraries(vok_script_runner PRIVATE vok_app)
  target_link_options(vok_script_runner PRIVATE ${web_link_options} -sENVIRONMENT=node -sNODERAWFS=1
    --pre-js ${PROJECT_SOURCE_DIR}/tools/differential/node_audio.js)
  set_property(TARGET vok_script_runner APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/tools/differential/node_audio.js)
  # What compare.sh --web runs as the runner.
  find_program(NODE_PROGRAM node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/tools/differential/vok_script_runner @ONLY
    CONTENT "#!/bin/sh\nexec ${NODE_PROGRAM} --no-experimental-fetch ${PROJECT_BINARY_DIR}/vok_script_runner.js \"$@\"\n")
  file(CHMOD ${PROJECT_BINARY_DIR}/tools/differential/vok_script_runner PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()
