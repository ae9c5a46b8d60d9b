# cmake -DTARGET=fuzzer -DCORPUS=dir -DWORK=dir -DSECONDS=n -P RunFuzz.cmake
# One fuzz test: libFuzzer reads the committed corpus (every input replayed), then fuzzes for
# SECONDS. New inputs go into WORK/new, made empty first, so the committed corpus is never
# written; a crash, leak or timeout is kept under WORK as crash-*, leak-* or timeout-*.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/new)
execute_process(
  COMMAND ${TARGET} -max_total_time=${SECONDS} -timeout=25 -print_final_stats=1 -artifact_prefix=${WORK}/
    ${WORK}/new ${CORPUS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TARGET} failed (${result}); the input is kept in ${WORK}")
endif()
