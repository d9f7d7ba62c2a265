# The check of what a batch of tests takes from a test source and what it refuses
# (_vyr_batch_scan() in cmake/VyrHelpers.cmake), over the sources of scanfixtures/. Each fixture
# says in its first comment lines what is expected of it:
#   // refused <line>: <reason>   the configuration stops, naming the fixture, the line and the
#                                 reason (its beginning); every refusal is listed
#   // takes: <kind> <text>       what the batch takes from it, in the order given: "include
#                                 <line>", "define <macro>", "moc <file>"
#
#   cmake -DVYR_HELPERS=<cmake/VyrHelpers.cmake> -DVYR_FIXTURES=<folder> -P scanfixtures.cmake
# With -DVYR_SCAN_ONE=<fixture> it scans that one (a refusal ends the run).
cmake_minimum_required(VERSION 3.18)
include(${VYR_HELPERS})

if(DEFINED VYR_SCAN_ONE)
    _vyr_batch_scan(scan ${VYR_FIXTURES} ${VYR_SCAN_ONE})
    return()
endif()

# The text with every run of blanks and line breaks as one blank: CMake wraps the lines of the
# message that stops a configuration.
function(flatten out text)
    string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(GLOB fixtures ${VYR_FIXTURES}/*.cpp)
set(failures "")
foreach(fixture ${fixtures})
    get_filename_component(name ${fixture} NAME)
    file(STRINGS ${fixture} refusals REGEX "^// refused [0-9]+: ")
    file(STRINGS ${fixture} takes REGEX "^// takes: ")
    if(NOT refusals AND NOT takes)
        list(APPEND failures "${name}: says nothing of what is expected")
        continue()
    endif()
    if(refusals)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -DVYR_HELPERS=${VYR_HELPERS} -DVYR_FIXTURES=${VYR_FIXTURES}
                    -DVYR_SCAN_ONE=${fixture} -P ${CMAKE_CURRENT_LIST_FILE}
            RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
        flatten(said "${output}")
        if(NOT failed)
            list(APPEND failures "${name}: not refused")
        endif()
        foreach(refusal ${refusals})
            string(REGEX REPLACE "^// refused ([0-9]+): (.*)$" "${fixture}:\\1: \\2" expected
                   "${refusal}")
            string(FIND "${said}" "${expected}" at)
            if(at LESS 0)
                list(APPEND failures "${name}: no refusal \"${expected}\" in: ${said}")
            endif()
        endforeach()
        string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" pattern "${fixture}")
        string(REGEX MATCHALL "${pattern}:[0-9]+: " all "${said}")
        list(LENGTH all count)
        list(LENGTH refusals wanted)
        if(NOT count EQUAL wanted)
            list(APPEND failures "${name}: ${count} refusals, ${wanted} expected: ${said}")
        endif()
    else()
        _vyr_batch_scan(scan ${VYR_FIXTURES} ${fixture})
        set(taken "")
        foreach(kind INCLUDES DEFINES MOCS)
            string(REGEX REPLACE "S$" "" word "${kind}")
            string(TOLOWER "${word}" word)
            foreach(item ${scan_${kind}_0})
                list(APPEND taken "${word} ${item}")
            endforeach()
        endforeach()
        list(TRANSFORM takes REPLACE "^// takes: " "")
        if(NOT "${taken}" STREQUAL "${takes}")
            list(APPEND failures "${name}: takes \"${taken}\", expected \"${takes}\"")
        endif()
    endif()
endforeach()

if(failures)
    string(REPLACE ";" "\n" failures "${failures}")
    message(FATAL_ERROR "${failures}")
endif()
list(LENGTH fixtures count)
message(STATUS "${count} test sources scanned as expected")
