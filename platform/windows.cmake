# The Windows build (cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# -DVOK_WINDOWS_DEPS=PREFIX, as tools/windows-build.sh runs it): the libraries
# come from the dependency prefix, linked statically by path, so that vok.exe
# needs no DLL beside it; they install no pkg-config files of their own.
if(NOT VOK_WINDOWS_DEPS)
  message(FATAL_ERROR "VOK_WINDOWS_DEPS: the prefix of the libraries built for Windows")
endif()
set(windows_libraries SDL2_ttf harfbuzz freetype SDL2_image tiff webp png16 jpeg z SDL2_mixer vorbisfile vorbis ogg SDL2)
list(TRANSFORM windows_libraries PREPEND ${VOK_WINDOWS_DEPS}/lib/lib)
list(TRANSFORM windows_libraries APPEND .a)
add_library(windows_sdl INTERFACE)
target_include_directories(windows_sdl INTERFACE ${VOK_WINDOWS_DEPS}/include/SDL2 ${VOK_WINDOWS_DEPS}/include)
target_link_libraries(windows_sdl INTERFACE ${windows_libraries}
  user32 gdi32 winmm imm32 ole32 oleaut32 version uuid advapi32 setupapi shell32 dinput8 rpcrt4)
add_library(PkgConfig::SDL2 ALIAS windows_sdl)
add_library(PkgConfig::SDL2_MIXER ALIAS windows_sdl)
# Both programs are console programs with a main of their own; SDL's own
# entry point would make them window programs without standard files.
add_compile_definitions(SDL_MAIN_HANDLED)
# One executable with its C and C++ runtimes inside.
add_link_options(-static -static-libgcc -static-libstdc++)
# The main thread's stack as large as on Linux (Windows gives 1 MB): the
# interpreter's bound on nesting is chosen to run well within 8 MB.
add_link_options(-Wl,--stack,8388608)

# The unit tests, with GoogleTest built here from the sources of Debian's
# googletest package, run by ctest through CMAKE_CROSSCOMPILING_EMULATOR; the
# main build's ctest runs them too (tests/CMakeLists.txt).
function(vok_windows_tests)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
  include(GoogleTest)
  file(GLOB unit_test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/unit/*.cpp)
  # The nesting test runs scripts on threads whose stacks it maps itself, to
  # measure how much of a stack the deepest nesting takes: Windows has no mmap.
  # The sound guard's test measures the heap with glibc's malloc_usable_size;
  # the levels' test links Debian's font into its game folder.
  list(REMOVE_ITEM unit_test_sources ${PROJECT_SOURCE_DIR}/tests/unit/nesting_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/unit/sound_guard_test.cpp ${PROJECT_SOURCE_DIR}/tests/unit/levels_test.cpp)
  add_executable(vok_unit_tests ${unit_test_sources} ${PROJECT_SOURCE_DIR}/tests/support/special_files_windows.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/user_data_windows.cpp)
  target_link_libraries(vok_unit_tests PRIVATE vok_app vok_dev vok_dev_commands GTest::gtest GTest::gtest_main)
  target_compile_definitions(vok_unit_tests PRIVATE VOK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(vok_unit_tests TEST_PREFIX "Windows.unit." DISCOVERY_TIMEOUT 120
    PROPERTIES LABELS windows TIMEOUT 120)
  # The cases that need what Windows (or wine) does not give, shown as not run:
  # - WatchedGame.*: they take a change to be queued by the time the writing
  #   call returns, as inotify queues it; ReadDirectoryChangesW, and wine's,
  #   deliver changes later, and wine's removal of a watched folder does not
  #   end while the watch holds it.
  # - RunReset.ASecondRunStartsAsTheFirstDid: makes its game folder with POSIX
  #   shell commands and takes the font from Debian's own path.
  # - ImageGuard.HeadersDeclaringMoreThanATextureHoldsAreRefused: its XV case
  #   is a height that wraps to 20000 in glibc's scanf; the Windows C library
  #   reads it otherwise and the decoder refuses the header itself.
  set(not_run WatchedGame.SeesEveryChangeOfTheLevelAndNothingElse WatchedGame.WatchesALevelFolderMadeAnew
    RunReset.ASecondRunStartsAsTheFirstDid ImageGuard.HeadersDeclaringMoreThanATextureHoldsAreRefused)
  list(TRANSFORM not_run PREPEND Windows.unit.)
  file(WRITE ${PROJECT_BINARY_DIR}/windows_not_run.cmake "set_tests_properties(${not_run} PROPERTIES DISABLED TRUE)\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${PROJECT_BINARY_DIR}/windows_not_run.cmake)
endfunction()
