# Every target of the project: the warning set, and enrolment in the build-cost settings of
# VyrBuildCost.cmake (a library's sources compile in unity batches, one per source folder, and
# every target reuses the precompiled Qt headers of its Qt modules).
function(vyr_set_warnings_unity_pch target)
    vyr_record_target(${target})
    vyr_warning_options(${target})
endfunction()

# The warning options alone (the hosts of the precompiled headers take them too: -Wpedantic
# changes which macros the compiler predefines, and a header is only taken where they agree).
function(vyr_warning_options target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
        -Wconversion -Wsign-conversion)
    # GCC 12 reports byte writes through QByteArray::data() at -O2 as overflows of
    # Qt's array header (a known false positive); AddressSanitizer checks the real bounds.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-stringop-overflow)
    endif()
    if(VYR_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# vyr_add_qtest(NAME <name> SOURCES <files...> [LIBS <targets...>] [LABELS <labels...>]
#               [XVFB | SCREENS <width>x<height>...] [PARTS <N> | PARTS <part>=<regex>... <part>]
#               [BATCH <batch>])
# Builds one Qt Test executable and registers it with CTest. Tests run headless on
# Qt's offscreen platform, whose one screen is always 800x600; XVFB runs the test under a private
# Xvfb server (vyrxvfb.sh beside this file) of 1280x1024 for code that needs a real X display.
# SCREENS registers the test once per size, <name>.<width>x<height>, each under an Xvfb server
# whose screen has that size: for what must fit every screen (boxes, dialogs, windows). The runs
# of one executable take turns, as they share its folder and the files it writes there; they run
# beside other tests. SCREENS does not combine with XVFB or PARTS. Anything else in the call is an
# error, so a misspelt
# option never passes unnoticed: words before the first keyword, a keyword without a
# value, and any word in capitals that is not a keyword (which would otherwise be taken
# for one more source, library or label; those are never written in capitals).
#
# PARTS registers a long test as several CTest tests that run side by side, each running a part
# of its data rows through tests/support/testpart/vyrtestpart: <name>.1 ... <name>.<N> take the
# rows in turn (PARTS 6), or <name>.<part> takes the rows whose "function:row" its expression
# matches, first match first, and the one part without an expression the rest
# (PARTS cta=:cta- displayid=:displayid other); an expression holds no ';'. <name>.parts fails
# when a row cannot be run alone or a part gets no row. Every row, a new one too, runs in exactly
# one part; the executable run by hand still runs them all. vyr_qtest_environment() sets
# variables for every test of an executable.
#
# BATCH compiles the test together with the other tests of <batch> (vyr_finish_test_batches()):
# one executable, tests/bin/<batch>, runs each of them through a link named after it,
# tests/bin/<name>, which is what CTest and a user start. <name> stays a target, which builds
# the batch; vyr_qtest_executable() names the executable. The tests of a batch link the same
# libraries; a test of more than one source file cannot join one, and a test whose source cannot
# stand in a namespace of its own (a metatype declaration) keeps an executable of its own.
function(vyr_add_qtest)
    set(keywords XVFB SCREENS NAME SOURCES LIBS LABELS PARTS BATCH)
    foreach(word IN LISTS ARGN)
        if(word MATCHES "^[A-Z][A-Z0-9_]*$" AND NOT word IN_LIST keywords)
            message(FATAL_ERROR "vyr_add_qtest: unknown option ${word}")
        endif()
    endforeach()
    cmake_parse_arguments(PARSE_ARGV 0 T "XVFB" "NAME;BATCH" "SOURCES;LIBS;LABELS;PARTS;SCREENS")
    if(T_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "vyr_add_qtest: unknown arguments: ${T_UNPARSED_ARGUMENTS}")
    endif()
    if(T_KEYWORDS_MISSING_VALUES)
        message(FATAL_ERROR "vyr_add_qtest: no value given for: ${T_KEYWORDS_MISSING_VALUES}")
    endif()
    if(NOT T_NAME OR NOT T_SOURCES)
        message(FATAL_ERROR "vyr_add_qtest: NAME and SOURCES are required")
    endif()
    if(T_SCREENS AND (T_XVFB OR T_PARTS))
        message(FATAL_ERROR "vyr_add_qtest: SCREENS does not combine with XVFB or PARTS")
    endif()
    foreach(size ${T_SCREENS})
        if(NOT size MATCHES "^[1-9][0-9]*x[1-9][0-9]*$")
            message(FATAL_ERROR "vyr_add_qtest: SCREENS ${size}: a size is <width>x<height>")
        endif()
    endforeach()
    set(link ${CMAKE_BINARY_DIR}/tests/bin/${T_NAME})
    set(batched FALSE)
    if(T_BATCH)
        _vyr_batch_add(batched ${T_BATCH} ${T_NAME} "${T_SOURCES}" "${T_LIBS}")
    endif()
    if(batched)
        set(command ${link})
    else()
        # A link left by an earlier configuration in which the test was part of a batch.
        if(IS_SYMLINK ${link})
            file(REMOVE ${link})
        endif()
        add_executable(${T_NAME} ${T_SOURCES})
        _vyr_qtest_executable(${T_NAME} "${T_LIBS}")
        set(command $<TARGET_FILE:${T_NAME}>)
    endif()
    set(xvfb ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/vyrxvfb.sh)
    if(T_XVFB)
        set(command bash ${xvfb} 1280x1024 ${command})
    endif()
    if(T_SCREENS)
        set(tests "")
        foreach(size ${T_SCREENS})
            add_test(NAME ${T_NAME}.${size} COMMAND bash ${xvfb} ${size} ${command})
            list(APPEND tests ${T_NAME}.${size})
        endforeach()
        set_tests_properties(${tests} PROPERTIES RESOURCE_LOCK ${T_NAME})
    elseif(T_PARTS)
        vyr_part_names(parts ${T_PARTS})
        set(tests "")
        foreach(part ${parts} --check)
            set(test ${T_NAME}.${part})
            if(part STREQUAL "--check")
                set(test ${T_NAME}.parts)
            endif()
            add_test(NAME ${test} COMMAND vyrtestpart ${part} ${T_PARTS} -- ${command})
            list(APPEND tests ${test})
        endforeach()
        # Without timings of an earlier run CTest starts the tests in the order they are
        # registered; the parts of a long test start first, so that none of them is left to run
        # alone at the end while the other cores idle.
        set_tests_properties(${tests} PROPERTIES COST 100)
    else()
        add_test(NAME ${T_NAME} COMMAND ${command})
        set(tests ${T_NAME})
    endif()
    set_property(TARGET ${T_NAME} PROPERTY VYR_TESTS ${tests})
    set(env "QT_QPA_PLATFORM=offscreen")
    if(T_XVFB OR T_SCREENS)
        # No test draws with OpenGL. Without the GLX integration no GL driver library is loaded
        # and unloaded again, which would leave the leak checker an allocation of an unknown
        # module at exit.
        set(env "QT_QPA_PLATFORM=xcb" "QT_XCB_GL_INTEGRATION=none")
    endif()
    # The sanitizers' settings are compiled into every program (vyr_finish_sanitizer_options()).
    # The time limits only catch a test that hangs. The whole-editor tests take minutes on two
    # loaded cores, several times that under the sanitizers, so the limits leave room for that;
    # Qt Test's own limit per test function follows CTest's.
    set(timeout 900)
    list(APPEND env "QTEST_FUNCTION_TIMEOUT=${timeout}000")
    set_tests_properties(${tests} PROPERTIES
        ENVIRONMENT "${env}" LABELS "${T_LABELS}" TIMEOUT ${timeout})
    # A run whose checks were skipped and that failed none is shown by CTest as skipped, not
    # passed: a run in which every test function skipped (no root for a full disk) checked
    # nothing, and one that skipped any check against edid-decode because it is missing did
    # not check what it was written for, whatever else passed. Qt Test counts initTestCase and
    # cleanupTestCase among the passed, so "2 passed" is a run of which nothing else passed
    # ("1 passed" when initTestCase skipped, which skips the rest). The totals must be the last
    # thing the run printed: a sanitizer's report after them, with its failing exit status,
    # keeps the test a failure, since CTest takes a matched skip over the exit status.
    set(totals "0 failed, [1-9][0-9]* skipped, [0-9]+ blacklisted, [0-9]+ms\n"
               "\\*+ Finished testing of [^\n]+ \\*+\n$")
    string(CONCAT nothing_checked "Totals: [0-2] passed, " ${totals})
    string(CONCAT no_decoder "edid-decode is not installed.*Totals: [0-9]+ passed, " ${totals})
    set(skipped "${nothing_checked};${no_decoder}")
    set_tests_properties(${tests} PROPERTIES SKIP_REGULAR_EXPRESSION "${skipped}")
    vyr_test_takes_processor(${tests})
endfunction()

# _vyr_qtest_executable(<target> <libs>): the settings of a Qt Test executable, its own or a batch.
function(_vyr_qtest_executable target libs)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    target_link_libraries(${target} PRIVATE Qt5::Core Qt5::Test ${libs})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
    target_compile_definitions(${target} PRIVATE
        VYR_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        VYR_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
        VYR_BIN_DIR="${VYR_BIN_DIR}"
        VYR_BUILD_DIR="${CMAKE_BINARY_DIR}")
    vyr_set_warnings_unity_pch(${target})
    vyr_moc_without_qt_headers(${target})
    # The test's own code is compiled with less optimisation than the code it tests: it runs
    # once, and -O1 compiles it about a third faster.
    target_compile_options(${target} PRIVATE
                           $<$<OR:$<CONFIG:RelWithDebInfo>,$<CONFIG:Release>>:-O1>)
endfunction()

# _vyr_batch_add(<out-var> <batch> <name> <sources> <libs>): the test <name> joins <batch>, which
# is made on its first test: the link tests/bin/<name> and the target <name> that builds the
# batch. <out-var> is false when the test cannot stand in a batch (vyr_finish_test_batches()).
function(_vyr_batch_add out batch name sources libs)
    if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
        message(FATAL_ERROR "vyr_add_qtest: ${name} cannot join the batch ${batch}: the batch "
                            "registers a test under its name, which must be a C++ identifier")
    endif()
    set(main "")
    set(paths "")
    foreach(source ${sources})
        get_filename_component(path "${source}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        list(APPEND paths ${path})
        if(path MATCHES "\\.(cpp|cxx|cc|c)$")
            if(main)
                message(FATAL_ERROR "vyr_add_qtest: ${name} has more than one source file to "
                                    "compile and cannot join the batch ${batch}")
            endif()
            set(main ${path})
        endif()
    endforeach()
    if(NOT main)
        message(FATAL_ERROR "vyr_add_qtest: ${name} has no source file to compile")
    endif()
    file(READ ${main} text)
    if(text MATCHES "Q_DECLARE_METATYPE|\n[ \t]*namespace[ \t]+Q")
        set(${out} FALSE PARENT_SCOPE)
        return()
    endif()
    if(NOT TARGET ${batch})
        add_executable(${batch})
        _vyr_qtest_executable(${batch} "${libs}")
        target_link_libraries(${batch} PRIVATE vyrtestbatch)
        set_target_properties(${batch} PROPERTIES VYR_BATCH_LIBS "${libs}")
        set_property(GLOBAL APPEND PROPERTY VYR_TEST_BATCHES ${batch})
    endif()
    get_target_property(batch_libs ${batch} VYR_BATCH_LIBS)
    if(NOT "${batch_libs}" STREQUAL "${libs}")
        message(FATAL_ERROR "vyr_add_qtest: ${name} links ${libs}, the batch ${batch} "
                            "${batch_libs}; the tests of a batch link the same libraries")
    endif()
    # The batch compiles the test's source through its own generated file; listed here, it is
    # still read by AUTOMOC (its .moc include) and shown in IDEs.
    target_sources(${batch} PRIVATE ${paths})
    set_source_files_properties(${main} TARGET_DIRECTORY ${batch} PROPERTIES HEADER_FILE_ONLY ON)
    # Headers beside the test are included by name from the generated file.
    get_filename_component(folder ${main} DIRECTORY)
    target_include_directories(${batch} PRIVATE ${folder})
    set_property(TARGET ${batch} APPEND PROPERTY VYR_BATCH_TESTS ${name})
    set_property(TARGET ${batch} APPEND PROPERTY VYR_BATCH_SOURCES ${main})

    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    file(CREATE_LINK ${batch} ${CMAKE_BINARY_DIR}/tests/bin/${name} SYMBOLIC)
    add_custom_target(${name})
    add_dependencies(${name} ${batch})
    set_target_properties(${name} PROPERTIES VYR_QTEST_EXECUTABLE ${batch})
    set(${out} TRUE PARENT_SCOPE)
endfunction()

# _vyr_batch_scan(<out-prefix> <support folder> <sources...>): reads the test sources the way the
# batch takes them (vyrbatchscan.awk beside this file) and sets <out-prefix>_INCLUDES_<n>,
# <out-prefix>_DEFINES_<n> and <out-prefix>_MOCS_<n> for the n-th source (from 0): the include
# lines to put before the tests, the macros the source defines and the moc files it includes. A
# source with a line the batch cannot take as it is written (vyr_finish_test_batches()) stops the
# configuration with the file, the line and the reason.
function(_vyr_batch_scan out support)
    find_program(VYR_AWK NAMES awk mawk gawk REQUIRED)
    execute_process(
        COMMAND ${VYR_AWK} -v support=${support}
                -f ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/vyrbatchscan.awk ${ARGN}
        OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "A test source cannot join its batch of tests (vyr_add_qtest(... "
                            "BATCH ...)) as it is written:\n${errors}ARCHITECTURE.md says what a "
                            "source of a batch may not do (\"What keeps a build cheap\").")
    endif()
    string(REGEX MATCHALL "[^\n]+" lines "${output}")
    set(index -1)
    set(read "")
    foreach(line ${lines})
        if(line MATCHES "^source (.*)$")
            math(EXPR index "${index} + 1")
            list(APPEND read "${CMAKE_MATCH_1}")
            foreach(kind INCLUDES DEFINES MOCS)
                set(${out}_${kind}_${index} "")
            endforeach()
        elseif(line MATCHES "^(include|define|moc) (.*)$")
            string(TOUPPER "${CMAKE_MATCH_1}S" kind)
            list(APPEND ${out}_${kind}_${index} "${CMAKE_MATCH_2}")
        endif()
    endforeach()
    if(NOT "${read}" STREQUAL "${ARGN}")
        message(FATAL_ERROR "vyrbatchscan.awk did not read every test source of the batches: "
                            "${read}")
    endif()
    foreach(n RANGE ${index})
        foreach(kind INCLUDES DEFINES MOCS)
            set(${out}_${kind}_${n} "${${out}_${kind}_${n}}" PARENT_SCOPE)
        endforeach()
    endforeach()
endfunction()

# Once every test is defined: the source file of each batch (vyr_add_qtest(... BATCH ...)).
# Compiled in one file, a dozen tests take about a third of the time they take one by one: the
# Qt and project headers they include, the templates those use and the inline code they hold are
# compiled once instead of a dozen times, and one executable is linked instead of a dozen.
#
# Each test's source stands in a namespace of its own, vyrbatch_<name>, so that the file-local
# names of two tests (a helper, a constant, the test class) never meet, and in an unnamed one
# inside that, as in a file of its own: nothing in it is seen outside the batch's file (and GCC
# does not take its classes for a header's that use file-local types). Its main() (from
# QTEST_MAIN and the like) is renamed to vyrBatchMain there and registered under the test's
# name, and the macros it defines are undefined after it. The headers that the sources include
# are included first, outside those namespaces, so that the includes in each source find them
# included already (every header here has an include guard). A source that declares a metatype
# (Q_DECLARE_METATYPE specialises a Qt template, which only the global namespace can do) or
# opens a namespace of Qt's cannot stand in a namespace: such a test keeps an executable of its
# own, whatever BATCH says. Editing a test's source configures the build again, since its
# includes decide the batch's file.
#
# A source that the batch cannot take as it is written stops the configuration, naming the file,
# the line and the reason (_vyr_batch_scan()): an #include under #if, inside braces or of a
# macro; a quoted header beside it without an include guard; a #define or #undef before an
# #include (the header comes first in the batch, without the macro); an #undef of a macro it did
# not define; a #pragma other than GCC diagnostic inside push and pop; no test macro, two of them,
# or the name main elsewhere; a function run as the program starts or ends; an extern declaration
# at file scope. An #include in a comment is no include.
#
# A source that compiles only in its batch, leaning on an include another source of the batch
# makes, is caught by <batch>_alone (_vyr_batch_alone()), which compiles each source of the batch
# on its own; test_batches_alone builds them all. No plain build builds them: .ci/run does once,
# in the fuzz build.
function(vyr_finish_test_batches)
    get_property(batches GLOBAL PROPERTY VYR_TEST_BATCHES)
    if(NOT batches)
        return()
    endif()
    set(all "")
    foreach(batch ${batches})
        get_target_property(sources ${batch} VYR_BATCH_SOURCES)
        list(APPEND all ${sources})
    endforeach()
    _vyr_batch_scan(scan ${CMAKE_SOURCE_DIR}/tests/support ${all})
    add_custom_target(test_batches_alone)
    set(index 0)
    foreach(batch ${batches})
        get_target_property(names ${batch} VYR_BATCH_TESTS)
        get_target_property(sources ${batch} VYR_BATCH_SOURCES)
        set(includes "")
        set(body "")
        set(mocs "")
        foreach(name source IN ZIP_LISTS names sources)
            set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                         ${source})
            foreach(line ${scan_INCLUDES_${index}})
                if(NOT line IN_LIST includes)
                    list(APPEND includes "${line}")
                endif()
            endforeach()
            string(APPEND body "\n#define main vyrBatchMain\n"
                               "namespace vyrbatch_${name} {\n"
                               "namespace {\n"
                               "#include \"${source}\"\n"
                               "} // namespace\n"
                               "} // namespace vyrbatch_${name}\n"
                               "#undef main\n")
            foreach(macro ${scan_DEFINES_${index}})
                string(APPEND body "#undef ${macro}\n")
            endforeach()
            string(APPEND body "static const VyrTest::BatchTest vyrbatch_${name}_test(\n"
                               "    \"${name}\", &vyrbatch_${name}::vyrBatchMain);\n")
            list(APPEND mocs ${scan_MOCS_${index}})
            math(EXPR index "${index} + 1")
        endforeach()
        string(REPLACE ";" "\n" includes "${includes}")
        set(content "// The tests of ${batch}, made by vyr_finish_test_batches() from:\n")
        foreach(source ${sources})
            string(APPEND content "//   ${source}\n")
        endforeach()
        string(APPEND content "${includes}\n#include \"vyrtestbatch.h\"\n${body}")
        set(file ${CMAKE_BINARY_DIR}/tests/batches/${batch}.cpp)
        file(CONFIGURE OUTPUT ${file} CONTENT "${content}" @ONLY)
        target_sources(${batch} PRIVATE ${file})
        _vyr_batch_alone(${batch} "${sources}" "${mocs}")
    endforeach()
endfunction()

# _vyr_batch_alone(<batch> <sources> <moc files>): the target <batch>_alone, which compiles each
# source of <batch> on its own, syntax only, with what the batch's file is compiled with: the
# include folders, definitions and options of the batch (and of what it links) and the same
# precompiled Qt headers, which hold no header of the project. A source that uses a project header
# without including it does not compile there. It needs nothing else built, so that it can be
# built in a build folder where nothing of the tests is (.ci/run builds it in the fuzz build, with
# clang): it links nothing, and the moc files the sources include are empty stand-ins (what moc
# writes defines the meta-object, which the check of a source's names does not need). No object is
# written; vyrsyntaxonly.sh leaves an empty one, so that a source is checked again only when a
# file it read changes.
function(_vyr_batch_alone batch sources mocs)
    set(alone ${batch}_alone)
    set(stubs ${CMAKE_BINARY_DIR}/tests/batches/${alone})
    foreach(moc ${mocs})
        file(CONFIGURE OUTPUT ${stubs}/${moc}
             CONTENT "// Stands for moc's output in the syntax check of one test alone.\n" @ONLY)
    endforeach()
    add_library(${alone} OBJECT EXCLUDE_FROM_ALL ${sources})
    target_include_directories(${alone} BEFORE PRIVATE ${stubs})
    target_include_directories(${alone} PRIVATE $<TARGET_PROPERTY:${batch},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${alone} PRIVATE $<TARGET_PROPERTY:${batch},COMPILE_DEFINITIONS>)
    # Warnings are the batch's build's to report; this check is about names.
    target_compile_options(${alone} PRIVATE $<TARGET_PROPERTY:${batch},COMPILE_OPTIONS>
                           -fsyntax-only -w)
    # The Qt modules of the batch, for its precompiled header (vyr_finish_unity_pch()).
    _vyr_qt_modules(${batch} modules)
    list(TRANSFORM modules PREPEND Qt5::)
    target_link_libraries(${alone} PRIVATE Qt5::Core ${modules})
    vyr_record_target(${alone})
    set_target_properties(${alone} PROPERTIES
        AUTOMOC OFF AUTOUIC OFF AUTORCC OFF UNITY_BUILD OFF
        CXX_COMPILER_LAUNCHER "sh;${CMAKE_CURRENT_FUNCTION_LIST_DIR}/vyrsyntaxonly.sh")
    add_dependencies(test_batches_alone ${alone})
endfunction()

# vyr_qtest_executable(<out-var> <name>): the executable target that holds the Qt Test <name> of
# vyr_add_qtest(), its batch or its own, for settings of its compile and link (include folders,
# definitions, targets built before it). The settings made on a batch hold for all its tests.
function(vyr_qtest_executable out name)
    _vyr_qtest_tests(vyr_qtest_executable ${name} tests)
    get_target_property(batch ${name} VYR_QTEST_EXECUTABLE)
    if(batch)
        set(${out} ${batch} PARENT_SCOPE)
    else()
        set(${out} ${name} PARENT_SCOPE)
    endif()
endfunction()

# vyr_test_takes_processor(<tests...>): each of the tests keeps a processor busy while it runs.
# scripts/test.sh hands CTest one "cpu" slot per processor (a resource specification file), so
# that no more of these run at once than there are processors; a test that mostly waits
# (vyr_qtest_waits()) takes no slot and runs beside them. Without a specification file CTest
# ignores the slots, and -j alone says how many tests run at once.
function(vyr_test_takes_processor)
    set_tests_properties(${ARGN} PROPERTIES RESOURCE_GROUPS cpu:1)
endfunction()

# vyr_qtest_waits(<target>...): the CTest tests of each Qt Test executable spend most of their time
# waiting (the display's DDC/CI timings, a lock held by a second process, a child program starting
# and ending) and take no processor slot (vyr_test_takes_processor()).
function(vyr_qtest_waits)
    foreach(target ${ARGN})
        _vyr_qtest_tests(vyr_qtest_waits ${target} tests)
        set_property(TEST ${tests} PROPERTY RESOURCE_GROUPS "")
    endforeach()
endfunction()

# _vyr_qtest_tests(<caller> <target> <out-var>): the CTest tests that run the Qt Test executable
# <target> (its parts and their check included); an error naming <caller> when vyr_add_qtest()
# did not make it.
function(_vyr_qtest_tests caller target out)
    get_target_property(tests ${target} VYR_TESTS)
    if(NOT tests)
        message(FATAL_ERROR "${caller}: ${target} is not made by vyr_add_qtest()")
    endif()
    set(${out} ${tests} PARENT_SCOPE)
endfunction()

# vyr_part_names(<out-var> <parts...>): the names of the parts that vyr_add_qtest(PARTS ...)
# registers, 1 to N for a number, else each part's name before its '='.
function(vyr_part_names out)
    if(ARGC EQUAL 2 AND ARGV1 MATCHES "^[0-9]+$")
        if(ARGV1 LESS 2)
            message(FATAL_ERROR "vyr_add_qtest: PARTS ${ARGV1}: 2 parts or more")
        endif()
        foreach(share RANGE 1 ${ARGV1})
            list(APPEND names ${share})
        endforeach()
    else()
        foreach(part ${ARGN})
            string(REGEX REPLACE "=.*" "" name "${part}")
            if(name STREQUAL "parts")
                message(FATAL_ERROR "vyr_add_qtest: <name>.parts is the check of the parts; "
                                    "give the part another name")
            endif()
            list(APPEND names ${name})
        endforeach()
    endif()
    set(${out} ${names} PARENT_SCOPE)
endfunction()

# vyr_qtest_environment(<target> <NAME=value>...): adds the variables to the environment of every
# CTest test that runs the Qt Test executable <target> (its parts and their check included).
function(vyr_qtest_environment target)
    _vyr_qtest_tests(vyr_qtest_environment ${target} tests)
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT ${ARGN})
endfunction()

# vyr_program_folder(<target> <folder> PLUGINS <plug-in targets...>)
# A custom target that makes <folder> a place the program runs from: the simulated driver
# control library and configuration store beside it, the plug-ins in its plugins/ folder.
function(vyr_program_folder target folder)
    cmake_parse_arguments(PARSE_ARGV 2 F "" "" "PLUGINS")
    set(F_PLUGINS_FILES "")
    foreach(plugin ${F_PLUGINS})
        list(APPEND F_PLUGINS_FILES $<TARGET_FILE:${plugin}>)
    endforeach()
    add_custom_target(${target}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/plugins
        COMMAND ${CMAKE_COMMAND} -E copy_if_different
                $<TARGET_FILE:wexnoxxx> $<TARGET_FILE:vyrpcs> ${folder}/
        COMMAND ${CMAKE_COMMAND} -E copy_if_different
                ${F_PLUGINS_FILES} ${folder}/plugins/
        DEPENDS wexnoxxx vyrpcs ${F_PLUGINS}
        COMMENT "Program folder ${folder}")
endfunction()

# vyr_copy_beside(<test> <library>): copies the library target's file into the folder the
# test runs from (its RUNTIME_OUTPUT_DIRECTORY) on every build, copy_if_different keeping it
# cheap: the copy follows the library also when the test itself is not linked anew.
function(vyr_copy_beside test library)
    get_target_property(dir ${test} RUNTIME_OUTPUT_DIRECTORY)
    add_custom_target(${test}_${library}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${library}> ${dir}/
        DEPENDS ${library})
    add_dependencies(${test} ${test}_${library})
endfunction()

# vyr_include_root(<target> <name>): includes of <target>'s sources and of its users name the
# target's folder, the current source folder, as <name> ("frame/vyredidrowobject.h"). The
# include path they get for it is a folder of the build tree that holds that one name, a link
# to the source folder, and nothing else: a header of a folder that <target> does not link is
# not found from it, so an include that crosses the layers upwards does not compile (the layer
# probe, tests/layers/, checks it).
function(vyr_include_root target name)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# vyr_finish_sanitizer_options(): in the sanitizer build (VYR_SANITIZE), every executable of the
# project (vyr_record_target()) gets the sanitizers' settings and tests/support/lsan.supp's leak
# suppressions compiled in (vyrsanitizeroptions.c.in beside this file), so that it runs with them
# however it is started: by CTest, by scripts/random-edits.sh, by hand, or as the child of a test.
# Called once every target is defined.
function(vyr_finish_sanitizer_options)
    if(NOT VYR_SANITIZE)
        return()
    endif()
    set(supp ${CMAKE_SOURCE_DIR}/tests/support/lsan.supp)
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${supp})
    # The suppressions, without the comments (a line that starts with #).
    file(STRINGS ${supp} lines REGEX "^[ \t]*[^# \t]")
    set(VYR_LSAN_SUPPRESSIONS "")
    foreach(line ${lines})
        string(REPLACE "\\" "\\\\" line "${line}")
        string(REPLACE "\"" "\\\"" line "${line}")
        string(APPEND VYR_LSAN_SUPPRESSIONS "\n        \"${line}\\n\"")
    endforeach()
    if(NOT VYR_LSAN_SUPPRESSIONS)
        set(VYR_LSAN_SUPPRESSIONS "\"\"")
    endif()
    set(source ${CMAKE_BINARY_DIR}/sanitizer/vyrsanitizeroptions.c)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/vyrsanitizeroptions.c.in ${source} @ONLY)
    add_library(vyrsanitizeroptions OBJECT ${source})
    set_target_properties(vyrsanitizeroptions PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    get_property(targets GLOBAL PROPERTY VYR_RECORDED_TARGETS)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            target_sources(${target} PRIVATE $<TARGET_OBJECTS:vyrsanitizeroptions>)
        endif()
    endforeach()
endfunction()
