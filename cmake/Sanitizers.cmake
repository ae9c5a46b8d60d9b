# PYRAMIDS_SANITIZE: every target of the native build compiled and linked with AddressSanitizer and
# UndefinedBehaviorSanitizer, so the tests fail on a memory fault, a leak, undefined behaviour or
# a failed assertion. With clang the same objects also carry libFuzzer's coverage hooks, and the
# fuzz targets in tests/fuzz link against the ordinary libraries (PYRAMIDS_FUZZ is then on).
option(PYRAMIDS_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer (native only)" OFF)
set(PYRAMIDS_FUZZ OFF)
if(PYRAMIDS_SANITIZE)
  if(PYRAMIDS_WEB)
    message(FATAL_ERROR "PYRAMIDS_SANITIZE is for the native build only")
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # Assertions stay on whatever the build type, since they catch misuse the sanitizers cannot see.
  add_compile_options(-UNDEBUG)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-fsanitize=fuzzer-no-link)
    set(PYRAMIDS_FUZZ ON)
  endif()
endif()

# What every test of the sanitizer build runs with: an undefined-behaviour report shows its stack.
set(PYRAMIDS_SANITIZER_ENVIRONMENT "UBSAN_OPTIONS=print_stacktrace=1")

# Mesa's software driver, which the window tests load through GLFW, is unloaded when their window
# closes, before LeakSanitizer looks: what the driver's globals still held would then read as leaks
# in an unknown module. Those tests preload it in the sanitizer build, so it stays to the end.
if(PYRAMIDS_SANITIZE)
  find_file(PYRAMIDS_MESA_DRIVER swrast_dri.so PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri NO_DEFAULT_PATH)
endif()

# pyramids_test_environment(TEST... [GL_DRIVER]): gives tests the sanitizers' settings in the
# sanitizer build (nothing otherwise), so that running ctest by hand behaves as in CI. GL_DRIVER
# marks tests that open a window under xvfb-run: they take turns, because two `xvfb-run -a`
# starting at the same moment can both pick the same free display and one of them fails.
function(pyramids_test_environment)
  cmake_parse_arguments(ARG "GL_DRIVER" "" "" ${ARGN})
  if(ARG_GL_DRIVER)
    set_tests_properties(${ARG_UNPARSED_ARGUMENTS} PROPERTIES RESOURCE_LOCK x_display)
  endif()
  if(NOT PYRAMIDS_SANITIZE)
    return()
  endif()
  set(environment ${PYRAMIDS_SANITIZER_ENVIRONMENT})
  if(ARG_GL_DRIVER AND PYRAMIDS_MESA_DRIVER)
    list(APPEND environment "LD_PRELOAD=${PYRAMIDS_MESA_DRIVER}")
  endif()
  set_tests_properties(${ARG_UNPARSED_ARGUMENTS} PROPERTIES ENVIRONMENT "${environment}")
endfunction()
