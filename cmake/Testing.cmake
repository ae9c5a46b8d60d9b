# pyramids_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable per subsystem, registered with ctest. Under em++ the test runs in
# node with the real file system, so fixtures and assets are read from the source tree.
function(pyramids_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE PYRAMIDS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Helpers shared across subsystems are included by folder: "support/...", "fuzz/...".
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(PYRAMIDS_WEB)
    target_link_options(${name} PRIVATE -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0
      -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  pyramids_test_environment(${name})
endfunction()

# pyramids_add_fuzz(NAME SOURCES a.cpp LIBS lib1 lib2)
# One libFuzzer target (sanitizer build with clang only) over the ordinary libraries, which that
# build already instruments. Its ctest test replays the corpus tests/fuzz/corpus/NAME, then fuzzes
# for PYRAMIDS_FUZZ_SECONDS, writing what it finds into a fresh folder of the build tree; a crash, a
# leak or an undefined-behaviour report fails it, the input kept beside that folder.
set(PYRAMIDS_FUZZ_SECONDS 30 CACHE STRING "How long each fuzz test fuzzes after replaying its corpus")
function(pyramids_add_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${name} PRIVATE PYRAMIDS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DTARGET=$<TARGET_FILE:${name}> -DCORPUS=${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name}
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${name}.run -DSECONDS=${PYRAMIDS_FUZZ_SECONDS}
      -P ${PROJECT_SOURCE_DIR}/cmake/RunFuzz.cmake)
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  pyramids_test_environment(${name})
endfunction()
