# pyramids_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable per subsystem, registered with ctest. Under em++ the test runs in
# node with the real file system, so fixtures and assets are read from the source tree.
function(pyramids_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE PYRAMIDS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(PYRAMIDS_WEB)
    target_link_options(${name} PRIVATE -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0
      -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  pyramids_test_environment(${name})
endfunction()
