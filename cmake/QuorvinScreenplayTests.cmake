# quorvin_add_screenplay_tests(TARGET SCREENPLAYS file... [GOLDEN folder] [ARGS arg...])
#
# Registers every screenplay as a CTest test of the program TARGET: run without a display
# (--headless), in virtual time, as a test (--testmode), with a JUnit report per screenplay
# in the build tree (screenplay-reports/NAME.xml). With GOLDEN, the pictures of its
# screenshot steps go to screenplay-shots/NAME/ and are compared with the golden folder.
# ARGS are passed on to the program. A test is named TARGET.NAME, NAME being the
# screenplay's file name without its extension, so `ctest -j` runs them side by side and
# `ctest -R TARGET.NAME` runs one.
function(quorvin_add_screenplay_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "GOLDEN" "SCREENPLAYS;ARGS")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "quorvin_add_screenplay_tests: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT TARGET ${target})
        message(FATAL_ERROR "quorvin_add_screenplay_tests: ${target} is no target")
    endif()
    if(NOT arg_SCREENPLAYS)
        message(FATAL_ERROR "quorvin_add_screenplay_tests: no SCREENPLAYS given for ${target}")
    endif()
    set(golden)
    if(arg_GOLDEN)
        get_filename_component(golden "${arg_GOLDEN}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        if(NOT IS_DIRECTORY "${golden}")
            message(FATAL_ERROR "quorvin_add_screenplay_tests: golden folder ${arg_GOLDEN} not found")
        endif()
    endif()
    set(reports "${CMAKE_CURRENT_BINARY_DIR}/screenplay-reports")
    foreach(screenplay ${arg_SCREENPLAYS})
        get_filename_component(file "${screenplay}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        if(NOT EXISTS "${file}" OR IS_DIRECTORY "${file}")
            message(FATAL_ERROR "quorvin_add_screenplay_tests: screenplay ${screenplay} not found")
        endif()
        get_filename_component(name "${file}" NAME_WE)
        set(pictures)
        if(golden)
            set(pictures --shots "${CMAKE_CURRENT_BINARY_DIR}/screenplay-shots/${name}" --golden "${golden}")
        endif()
        add_test(NAME ${target}.${name}
            COMMAND ${target} --headless --virtual-time --testmode --demo "${file}"
                    --junit "${reports}/${name}.xml" ${pictures} ${arg_ARGS}
            WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    endforeach()
    # The program writes its report into a folder that is there.
    file(MAKE_DIRECTORY "${reports}")
endfunction()
