# Runs the artwork generator into OUT and has artcompare check every picture against the
# committed one: same file names, same PNG header, pixels equal within rendering noise.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${ARTGEN} ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "artgen failed: ${status}")
endif()

execute_process(COMMAND ${ARTCOMPARE} ${COMMITTED} ${OUT} RESULT_VARIABLE status)
if(status EQUAL 1)
    message(FATAL_ERROR "regenerated artwork differs from the committed pictures")
elseif(NOT status EQUAL 0)
    message(FATAL_ERROR "artcompare failed: ${status}")
endif()
