# cmake -DSOURCE_DIR=... -DOUTPUT=... -DVERSION=... -P BuildRevision.cmake
# Writes the header that --version reads: the project's version and the git revision of the
# sources. Run at every build; the header is rewritten only when its text changes, so an unchanged
# revision recompiles nothing. Sources without git history (a release tarball) say so.
find_package(Git QUIET)
set(revision "not built from git")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} describe --always --dirty --abbrev=12
    OUTPUT_VARIABLE described RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT failed AND described)
    set(revision "git ${described}")
  endif()
endif()
set(text "// Written by cmake/BuildRevision.cmake at build time.\n#pragma once\n#define PYRAMIDS_VERSION \"${VERSION}\"\n#define PYRAMIDS_REVISION \"${revision}\"\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
