# Feeds artcompare altered copies of the committed pictures. Changes a viewer would notice must
# fail with the message that names them, and rendering noise must pass, so the artwork check
# can neither quietly turn into a no-op nor back into a byte comparison.
#
# -DARTCOMPARE=<artcompare> -DARTMUTATE=<artmutate> -DCOMMITTED=<res dir> -DSCRATCH=<work dir>

set(copy ${SCRATCH}/copy)
set(failures "")

# Starts a case from an exact copy of the committed pictures.
function(fresh_copy)
    file(REMOVE_RECURSE ${copy})
    file(MAKE_DIRECTORY ${copy})
    file(COPY ${COMMITTED}/png ${COMMITTED}/icon DESTINATION ${copy})
endfunction()

function(mutate kind picture)
    execute_process(COMMAND ${ARTMUTATE} ${kind} ${COMMITTED}/${picture} ${copy}/${picture} ${ARGN}
                    COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Runs artcompare on `committed` against the copy. PASS expects success; FAIL expects exit 1, a
# line matching `pattern` and no other picture reported.
function(expect case verdict pattern)
    set(committed ${COMMITTED})
    if(ARGC GREATER 3)
        set(committed ${ARGV3})
    endif()
    execute_process(COMMAND ${ARTCOMPARE} ${committed} ${copy}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    set(wrong "")
    if(verdict STREQUAL "PASS" AND NOT status EQUAL 0)
        set(wrong "expected success, got exit ${status}")
    elseif(verdict STREQUAL "FAIL" AND NOT status EQUAL 1)
        set(wrong "expected exit 1, got ${status}")
    elseif(NOT out MATCHES "${pattern}")
        set(wrong "output does not match \"${pattern}\"")
    endif()
    if(wrong)
        set(failures "${failures}\n${case}: ${wrong}\n${out}" PARENT_SCOPE)
    else()
        message(STATUS "${case}: ${verdict} as expected")
    endif()
endfunction()

# Noise that must not fail.
fresh_copy()
expect("exact copy" PASS "artcompare: all 47 pictures match within tolerance")

fresh_copy()
mutate(jitter png/153.png)
expect("every channel off by up to 2" PASS "ok   png/153.png: within tolerance")

fresh_copy()
mutate(shift png/133.png 0.1)
expect("label moved by 1/10 pixel" PASS "ok   png/133.png: within tolerance")

fresh_copy()
mutate(speckle png/183.png 250)
expect("0.4% scattered pixels" PASS "ok   png/183.png: within tolerance, 1899 of 474594")

# Changes that must fail, each on its own.
set(one "artcompare: 1 of 4[78] pictures differ")

fresh_copy()
mutate(recolour png/153.png)
expect("10x10 block in the background" FAIL
       "FAIL png/153.png: solid patch: 3x3 pixels all beyond tolerance at \\(648, 414\\).*${one}")

fresh_copy()
mutate(recolour png/156.png)
expect("10x10 block in a 15x15 icon" FAIL
       "FAIL png/156.png: pixel budget exceeded: 100 of 225 pixels.*${one}")

fresh_copy()
mutate(speckle png/153.png 100)
expect("1% scattered pixels" FAIL "FAIL png/153.png: pixel budget exceeded: 10958 of.*${one}")

fresh_copy()
mutate(shift png/133.png 0.5)
expect("label moved by half a pixel" FAIL "FAIL png/133.png: pixel budget exceeded.*${one}")

fresh_copy()
file(COPY_FILE ${COMMITTED}/png/132.png ${copy}/png/133.png)
expect("label in the dimmed tone" FAIL "FAIL png/133.png: pixel budget exceeded.*${one}")

fresh_copy()
mutate(grow png/150.png)
expect("one pixel wider" FAIL "FAIL png/150.png: size 41x40, committed 40x40\n.*${one}")

fresh_copy()
mutate(rgb png/152.png)
expect("saved without alpha" FAIL
       "FAIL png/152.png: colour type 2 \\(RGB\\), committed 6 \\(RGBA\\)\n.*${one}")

fresh_copy()
file(REMOVE ${copy}/png/183.png)
expect("missing picture" FAIL "FAIL png/183.png: missing from the regenerated set\n${one}")

fresh_copy()
file(COPY_FILE ${COMMITTED}/png/132.png ${copy}/png/999.png)
expect("extra picture" FAIL "FAIL png/999.png: not in the committed set\n${one}")

fresh_copy()
file(MAKE_DIRECTORY ${SCRATCH}/empty)
expect("nothing committed" FAIL "FAIL no pictures under" ${SCRATCH}/empty)

file(REMOVE_RECURSE ${SCRATCH})
if(failures)
    message(FATAL_ERROR "artcompare misjudged altered pictures:${failures}")
endif()
