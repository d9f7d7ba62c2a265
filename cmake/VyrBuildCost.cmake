# What keeps a whole build cheap: line-table debug information, the gold linker, unity builds and
# precompiled Qt headers.
#
# Every target of the project passes through vyr_set_warnings_unity_pch(), which gives it the
# warning set and records it here. Once all targets are defined, vyr_finish_unity_pch() puts
# each recorded library's sources into one unity batch per source folder and gives every
# recorded target the precompiled Qt headers of the Qt modules it links (directly or through the
# project's own libraries). One small host library per set of modules builds that header once;
# every other target of the set reuses it, so the Qt headers are parsed a handful of times per
# build instead of once per source file. -Winvalid-pch makes a header the compiler would not
# take (other flags, other Qt macros) an error under VYR_WERROR instead of a silent slow build.

option(VYR_PCH "Precompile the Qt headers, once per set of Qt modules" ON)
option(VYR_UNITY "Build each library in batches of sources (unity build)" ON)

# Line tables and function names are what a backtrace and a sanitizer report need; full debug
# information (-DVYR_DEBUG_INFO=-g, for stepping through locals) makes every object file and link
# several times larger.
set(VYR_DEBUG_INFO "-g1" CACHE STRING "Debug information option of the Debug and RelWithDebInfo builds")
foreach(language C CXX)
    foreach(config DEBUG RELWITHDEBINFO)
        string(REGEX REPLACE "(^| )-g[0-9]?( |$)" "\\1${VYR_DEBUG_INFO}\\2"
               CMAKE_${language}_FLAGS_${config} "${CMAKE_${language}_FLAGS_${config}}")
    endforeach()
endforeach()

# The gold linker links the test executables in about half the time of the default one.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=gold VYR_HAVE_GOLD)
    if(VYR_HAVE_GOLD)
        add_link_options(-fuse-ld=gold)
    endif()
endif()

# moc reads every header that the file it runs on includes, and AUTOMOC hands it the compiler's
# own include folders (the standard library, /usr/include) beside the project's and Qt's: most of
# moc's time went into reading them, for nothing it uses. Every recorded target's moc runs
# through vyrmoc.sh, which leaves those folders out; moc skips an include it cannot find, and
# writes the same code.
#
# A test executable's moc (vyr_moc_without_qt_headers()) runs through vyrmoc-test.sh, which also
# leaves out Qt's own header folders: reading the Qt headers a test includes (<QTest> and what
# it brings of Qt Core) was nearly all of the moc step of every test. What moc takes from Qt's
# headers is which of Qt's classes are QObjects and which of Qt's types are declared metatypes; it
# uses that only to register the type of a signal's or slot's argument, or a property's, that is a
# pointer to a Qt QObject class (QWidget *) or such a metatype, for queued connections. A test
# class has no such signal, slot or property: its moc output is the same either way. A test class
# that gains one and connects it queued registers the type itself (qRegisterMetaType).
set(VYR_MOC "")
set(VYR_MOC_TEST "")
# _vyr_moc_wrapper(<name> <out-var> <folders...>): writes the moc wrapper <name>, which leaves out
# the include folders given; a folder ending in /* stands for every folder below it.
function(_vyr_moc_wrapper name out)
    set(VYR_MOC_SKIPPED "")
    foreach(folder ${ARGN})
        if(folder MATCHES "^(.*)/\\*$")
            list(APPEND VYR_MOC_SKIPPED "\"-I${CMAKE_MATCH_1}/\"*")
        else()
            list(APPEND VYR_MOC_SKIPPED "\"-I${folder}\"")
        endif()
    endforeach()
    string(REPLACE ";" " | " VYR_MOC_SKIPPED "${VYR_MOC_SKIPPED}")
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/vyrmoc.sh.in
                   ${CMAKE_BINARY_DIR}/CMakeFiles/${name} @ONLY)
    file(COPY ${CMAKE_BINARY_DIR}/CMakeFiles/${name} DESTINATION ${CMAKE_BINARY_DIR}
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                          WORLD_READ WORLD_EXECUTE)
    set(${out} ${CMAKE_BINARY_DIR}/${name} PARENT_SCOPE)
endfunction()
if(TARGET Qt5::moc AND CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    get_target_property(VYR_MOC_REAL Qt5::moc LOCATION)
    _vyr_moc_wrapper(vyrmoc.sh VYR_MOC ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
    # Qt's header folders: Qt Core's (the root of Qt's headers, its QtCore folder and the
    # mkspecs folder) and every module's folder below that root.
    get_target_property(qt_folders Qt5::Core INTERFACE_INCLUDE_DIRECTORIES)
    set(qt_patterns "")
    foreach(folder ${qt_folders})
        get_filename_component(folder "${folder}" ABSOLUTE)
        list(APPEND qt_patterns "${folder}")
    endforeach()
    list(GET qt_patterns 0 qt_root)
    _vyr_moc_wrapper(vyrmoc-test.sh VYR_MOC_TEST ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES}
                     ${qt_patterns} "${qt_root}/*")
endif()

# vyr_moc_without_qt_headers(<target>): <target>'s moc runs without Qt's header folders (a test
# executable; see above).
function(vyr_moc_without_qt_headers target)
    if(VYR_MOC_TEST)
        set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${VYR_MOC_TEST})
    endif()
endfunction()

# The headers each set of modules precompiles: the classes most sources use. A test source
# includes <QTest>, not the whole module header <QtTest>: that one brings every header of Qt Core,
# and a precompiled header that holds it costs every test source about a third of a second more
# to load (the templates its headers use are instantiated again in every source).
set(VYR_PCH_CORE <QObject> <QString> <QStringList> <QByteArray> <QList> <QVector> <QMap>
                 <QHash> <QVariant> <QDebug> <QFile> <QDir> <QCoreApplication> <QPointer>
                 <QtGlobal> <vector> <memory> <functional> <algorithm>)
set(VYR_PCH_GUI <QIcon> <QColor> <QFont> <QPainter>)
set(VYR_PCH_WIDGETS <QWidget> <QApplication> <QLineEdit> <QComboBox> <QCheckBox> <QLabel>
                    <QPushButton> <QToolButton> <QTreeWidget> <QTreeWidgetItem> <QHBoxLayout>
                    <QVBoxLayout> <QGridLayout> <QMainWindow> <QMenu> <QAction>
                    <QMessageBox> <QDialog> <QSpinBox> <QRadioButton> <QGroupBox>
                    <QStackedWidget> <QHeaderView> <QTableWidget>)
set(VYR_PCH_TEST <QTest> <QSignalSpy>)

# vyr_record_target(<target>): a target of the project's own, built with the project's flags.
function(vyr_record_target target)
    set_property(GLOBAL APPEND PROPERTY VYR_RECORDED_TARGETS ${target})
    if(VYR_MOC)
        set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${VYR_MOC})
    endif()
    if(VYR_UNITY)
        get_target_property(type ${target} TYPE)
        # Executables here are one source each (and their moc file); libraries gain.
        if(NOT type STREQUAL "EXECUTABLE")
            set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
        endif()
    endif()
endfunction()

# One unity batch per source folder of <target>: a batch holds the sources of one folder and no
# others, whatever the order or number of sources in the target. Adding a source to a folder
# can only make it meet the sources of that folder, never move two untouched sources of other
# folders into one batch. A source without a group (a generated one) is compiled on its own.
function(_vyr_unity_groups target)
    get_target_property(unity ${target} UNITY_BUILD)
    if(NOT unity)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(home ${target} SOURCE_DIR)
    foreach(source ${sources})
        if(NOT source MATCHES "\\.(cpp|c)$" OR source MATCHES "^\\$<")
            continue()
        endif()
        get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${home}")
        get_filename_component(folder "${path}" DIRECTORY)
        file(RELATIVE_PATH group "${CMAKE_SOURCE_DIR}" "${folder}")
        string(MAKE_C_IDENTIFIER "folder_${group}" group)
        set_source_files_properties("${path}" TARGET_DIRECTORY ${target}
                                    PROPERTIES UNITY_GROUP ${group})
    endforeach()
endfunction()

# vyr_unity_apart(<target> <sources...>): sources that are compiled on their own, because
# file-local names of theirs (an enum Field, a constant, a using-directive) meet the same name in
# another source of the same folder. The caller says which names.
function(vyr_unity_apart target)
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Collects into <out> the Qt modules (Gui, Widgets, Test) that <target> links, following the
# project's own libraries.
function(_vyr_qt_modules target out)
    set(pending ${target})
    set(seen "")
    set(modules "")
    while(pending)
        list(POP_FRONT pending item)
        if(item IN_LIST seen OR NOT TARGET ${item})
            continue()
        endif()
        list(APPEND seen ${item})
        foreach(module Gui Widgets Test)
            if(item STREQUAL "Qt5::${module}")
                list(APPEND modules ${module})
            endif()
        endforeach()
        if(item MATCHES "^Qt5::")
            continue()
        endif()
        get_target_property(type ${item} TYPE)
        set(links "")
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${item} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(passed ${item} INTERFACE_LINK_LIBRARIES)
        if(passed)
            list(APPEND links ${passed})
        endif()
        foreach(link ${links})
            # A static library passes its private links on as $<LINK_ONLY:...>.
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
            list(APPEND pending ${link})
        endforeach()
    endwhile()
    if("Widgets" IN_LIST modules)
        list(APPEND modules Gui)
    endif()
    list(REMOVE_DUPLICATES modules)
    list(SORT modules)
    set(${out} ${modules} PARENT_SCOPE)
endfunction()

# The host target that builds the precompiled header for one set of modules.
function(_vyr_pch_host modules out)
    string(REPLACE ";" "" key "pch${modules}")
    string(TOLOWER "vyr${key}" host)
    if(NOT TARGET ${host})
        set(source ${CMAKE_BINARY_DIR}/pch/${host}.cpp)
        file(GENERATE OUTPUT ${source} CONTENT "// The host of a precompiled header.\n")
        add_library(${host} STATIC ${source})
        set(headers ${VYR_PCH_CORE})
        set(libs Qt5::Core)
        foreach(module ${modules})
            string(TOUPPER ${module} upper)
            list(APPEND headers ${VYR_PCH_${upper}})
            list(APPEND libs Qt5::${module})
        endforeach()
        target_link_libraries(${host} PRIVATE ${libs})
        target_precompile_headers(${host} PRIVATE ${headers})
        set_target_properties(${host} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
        vyr_warning_options(${host})
        target_compile_options(${host} PRIVATE -Winvalid-pch)
    endif()
    set(${out} ${host} PARENT_SCOPE)
endfunction()

# Once every target is defined: the unity batches of every recorded library, one per source
# folder, and the precompiled headers of each target's set of Qt modules. A target with flags of
# its own that the shared header was not built with keeps parsing its headers: one with the
# property VYR_NO_PCH, and one with a CXX_VISIBILITY_PRESET (the platform stand-ins, which hide
# their symbols).
function(vyr_finish_unity_pch)
    get_property(targets GLOBAL PROPERTY VYR_RECORDED_TARGETS)
    foreach(target ${targets})
        _vyr_unity_groups(${target})
        if(NOT VYR_PCH)
            continue()
        endif()
        get_target_property(skip ${target} VYR_NO_PCH)
        get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
        if(skip OR visibility)
            continue()
        endif()
        _vyr_qt_modules(${target} modules)
        _vyr_pch_host("${modules}" host)
        target_precompile_headers(${target} REUSE_FROM ${host})
        target_compile_options(${target} PRIVATE -Winvalid-pch)
        # A test includes the moc output of its own source, which leaves the moc file of the
        # executable empty; loading the header there would cost more than the file.
        get_target_property(type ${target} TYPE)
        get_target_property(automoc ${target} AUTOMOC)
        if(type STREQUAL "EXECUTABLE" AND automoc)
            get_target_property(binary ${target} BINARY_DIR)
            set_source_files_properties(${binary}/${target}_autogen/mocs_compilation.cpp
                                        TARGET_DIRECTORY ${target}
                                        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
    endforeach()
endfunction()
