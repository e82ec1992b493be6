# Runs one fuzz target for RUNS inputs, starting from the seeds in CORPUS. Inputs it finds
# interesting, and the one that broke it if any, go to SCRATCH: the repository's corpus is
# only read.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/found)
execute_process(
    COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -artifact_prefix=${SCRATCH}/ -print_final_stats=1
            ${SCRATCH}/found ${CORPUS}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(GLOB broken ${SCRATCH}/crash-* ${SCRATCH}/leak-* ${SCRATCH}/timeout-* ${SCRATCH}/oom-*)
    message(FATAL_ERROR "${FUZZER} stopped with '${result}' after starting from ${CORPUS}; "
                        "the input that broke it: ${broken}")
endif()
