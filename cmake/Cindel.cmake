# One static library per source folder: every .cpp of the folder belongs to it.
function(cindel_library name folder)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    # A program's entry belongs to its executable, never to the folder's library.
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT sources)
        # A folder whose first sources are still to come.
        set(sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
        file(WRITE ${sources} "")
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# One GoogleTest executable per source folder, from tests/<folder>/*.cpp.
function(cindel_test name folder)
    cmake_parse_arguments(ARG "" "" "DEPS;PROPERTIES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    # Each test process runs with a temporary home and TMPDIR of its own (tests/TestRunFolder.cpp).
    add_executable(${name}_tests ${sources} ${PROJECT_SOURCE_DIR}/tests/TestRunFolder.cpp)
    target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    gtest_discover_tests(${name}_tests
        DISCOVERY_MODE PRE_TEST
        # The helpers that a parent test starts as a child process are no tests of their own.
        TEST_FILTER "-ClipboardChildProcess.*:InstanceChildProcess.*:RelaunchChild.*:SecondStartChild.*"
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        # One variable only: discovery splits a list of them into separate properties. Tests find
        # tests/data below it, and the window tests choose Qt's offscreen platform themselves.
        PROPERTIES ENVIRONMENT "CINDEL_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                   ${ARG_PROPERTIES})
endfunction()

# The engine never sees Qt: fail the configure step when one of its sources includes it.
function(cindel_check_engine_layer)
    foreach(folder foundation song instruments editing midi platform/core preferences/archive)
        file(GLOB_RECURSE files ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
        foreach(file ${files})
            file(STRINGS ${file} hits REGEX "#include *[<\"](Q[A-Za-z]|platform/gui)")
            if(hits)
                message(FATAL_ERROR "${file} belongs to the engine and must not include Qt or platform/gui")
            endif()
        endforeach()
    endforeach()
endfunction()

# The user interface runs one way: app/ on top; recording/, then the panes, then dialogs/ and
# preferences/, then ui/ below them; the engine and the platform under all. A folder includes
# only what stands below it: fail the configure step on an include that points up.
function(cindel_check_ui_layers)
    # Each rule: the folders, then the includes they must not have.
    set(windows [=[preferences/[A-Za-z]+\.h"]=])
    set(rules
        "foundation song instruments editing midi platform preferences/archive resources"
        "app/|panes/|dialogs/|recording/|ui/|${windows}"
        "ui" "app/|panes/|dialogs/|recording/|${windows}"
        "preferences" "app/|panes/|dialogs/|recording/"
        "dialogs" "app/|panes/|recording/|${windows}"
        "panes" "app/|recording/"
        "recording" "app/|panes/")
    list(LENGTH rules count)
    math(EXPR last "${count} - 1")
    foreach(index RANGE 0 ${last} 2)
        math(EXPR next "${index} + 1")
        list(GET rules ${index} folders)
        list(GET rules ${next} above)
        separate_arguments(folders)
        foreach(folder ${folders})
            file(GLOB_RECURSE files ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
            foreach(file ${files})
                # The preferences archive belongs to the engine, not to the preferences' windows.
                if(folder STREQUAL "preferences" AND file MATCHES "/preferences/archive/")
                    continue()
                endif()
                file(STRINGS ${file} hits REGEX "#include *\"(${above})")
                if(hits)
                    list(GET hits 0 hit)
                    message(FATAL_ERROR "${file} includes a layer above its own: ${hit}")
                endif()
            endforeach()
        endforeach()
    endforeach()
endfunction()

# No library below the application links it: a pane, dialog or recording library, with its
# tests, builds without app/.
function(cindel_check_ui_links)
    foreach(target ui_controls ui_frame preferences dialogs panes_framework panes_pianoroll panes_eventlist
            panes_eventgraph panes_curves panes_tracklist panes_monitors recording)
        if(TARGET ${target})
            get_target_property(links ${target} LINK_LIBRARIES)
            if("app" IN_LIST links)
                message(FATAL_ERROR "${target} stands below the application and must not link app")
            endif()
        endif()
    endforeach()
endfunction()
