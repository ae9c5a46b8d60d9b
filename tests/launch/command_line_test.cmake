# cmake -DGAME=... -DVERSION=... -DREVISION_SCRIPT=... -P command_line_test.cmake
# Runs the game with each argument list of the table and checks its exit code and which stream
# holds which text.
set(failures "")

# expect(ARGS EXIT STDOUT_REGEX STDERR_REGEX [ENV...]): an empty regex asks for an empty stream;
# ENV (cmake -E env's VAR=VALUE or --unset=VAR) replaces the tester's XDG_DATA_HOME.
function(expect args code out_regex err_regex)
  separate_arguments(argv UNIX_COMMAND "${args}")
  set(environment ${ARGN})
  if(NOT environment)
    set(environment XDG_DATA_HOME=/home/tester/data)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${GAME} ${argv}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  foreach(stream out err)
    set(regex "${${stream}_regex}")
    if((regex STREQUAL "" AND NOT "${${stream}}" STREQUAL "") OR (NOT regex STREQUAL "" AND NOT "${${stream}}" MATCHES "${regex}"))
      set(failures "${failures}\n'${args}': std${stream} does not match '${regex}':\n${${stream}}")
    endif()
  endforeach()
  if(NOT rc STREQUAL "${code}")
    set(failures "${failures}\n'${args}': exit ${rc}, expected ${code}")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

string(REPLACE "." "\\." version_regex "${VERSION}")
expect("--help" 0 "^Mahjong Pyramids.*usage: pyramids .*Saved data .*\n  /home/tester/data/pyramids\n$" "")
expect("-h --data-dir /srv/p" 0 "\n  /srv/p\n$" "")
expect("--version" 0 "^pyramids ${version_regex} \\((git [0-9a-f]+|not built from git)" "")
expect("--bogus" 2 "" "^pyramids: unknown argument \"--bogus\"\nusage: pyramids ")
expect("--frames" 2 "" "--frames needs a value\nusage: ")
expect("--bogus --help" 0 "^Mahjong Pyramids.*usage: pyramids " "")
expect("--headless" 2 "" "^pyramids: --headless needs --frames N, the number of frames to run\nusage: ")
# With nowhere to keep the player's data, the run says so; a relative XDG_DATA_HOME is no place.
expect("--headless --frames 1 --scene mainmenu" 0 "" "nothing of this run is saved" --unset=HOME --unset=XDG_DATA_HOME)
expect("--help" 0 "none \\(neither XDG_DATA_HOME nor HOME is set\\)" "" --unset=HOME XDG_DATA_HOME=relative/data)

# Sources outside any git repository: the header says so instead of failing the build.
string(RANDOM LENGTH 10 tag)
set(loose /tmp/pyramids-no-git-${tag})
file(MAKE_DIRECTORY ${loose})
execute_process(COMMAND ${CMAKE_COMMAND} -E env GIT_CEILING_DIRECTORIES=/tmp
    ${CMAKE_COMMAND} -DSOURCE_DIR=${loose} -DOUTPUT=${loose}/build_revision.h -DVERSION=${VERSION} -P ${REVISION_SCRIPT}
  RESULT_VARIABLE rc)
file(READ ${loose}/build_revision.h header)
file(REMOVE_RECURSE ${loose})
if(NOT rc EQUAL 0 OR NOT header MATCHES "PYRAMIDS_REVISION \"not built from git\"")
  set(failures "${failures}\nsources outside git: exit ${rc}, header:\n${header}")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
