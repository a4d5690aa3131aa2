# One library for each folder, and one test program for each folder under tests/.
# A target is named after its folder: src/core/storage is core_storage, tests/core/storage is core_storage_tests.

include(GoogleTest)

# Adds every folder below `root` that has a CMakeLists.txt.
function(lumora_add_folders root)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/CMakeLists.txt)
    foreach(list IN LISTS lists)
        get_filename_component(folder ${list} DIRECTORY)
        add_subdirectory(${folder})
    endforeach()
endfunction()

function(_lumora_precompiled_header name header)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE Qt6::Gui ${ARGN})
    target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/${header})
endfunction()

_lumora_precompiled_header(precompiled precompiled.h)
_lumora_precompiled_header(precompiled_for_tests precompiled_for_tests.h GTest::gmock)

# The folder's path without its first component, as a list: "core;storage".
function(_lumora_folder_words out)
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" ";" words ${path})
    list(POP_FRONT words)
    set(${out} ${words} PARENT_SCOPE)
endfunction()

# The sources in this folder and in those subfolders that are not targets of their own. main.cpp is left out.
function(_lumora_folder_sources out)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
    file(GLOB nested RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} */CMakeLists.txt)
    foreach(list IN LISTS nested)
        get_filename_component(folder ${list} DIRECTORY)
        list(FILTER sources EXCLUDE REGEX "^${folder}/")
    endforeach()
    list(REMOVE_ITEM sources main.cpp)
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# lumora_library([NAME name] [DEPENDS public...] [USES private...])
# Headers are included by their path below src/, tools/ or tests/.
function(lumora_library)
    cmake_parse_arguments(arg "" "NAME" "DEPENDS;USES" ${ARGN})
    _lumora_folder_words(words)
    if(NOT arg_NAME)
        list(JOIN words "_" arg_NAME)
    endif()
    _lumora_folder_sources(sources)
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX MATCH "^[^/]+" root ${path})

    if(NOT sources)
        set(sources ${PROJECT_BINARY_DIR}/precompiled.cpp)
    endif()
    add_library(${arg_NAME} STATIC ${sources})
    target_include_directories(${arg_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/${root})
    target_link_libraries(${arg_NAME} PUBLIC Qt6::Gui ${arg_DEPENDS} PRIVATE ${arg_USES})
    if(root STREQUAL "tests")
        target_precompile_headers(${arg_NAME} REUSE_FROM precompiled_for_tests)
    else()
        target_precompile_headers(${arg_NAME} REUSE_FROM precompiled)
    endif()
endfunction()

# lumora_program(name [SOURCES files...] DEPENDS libraries...). The default source is main.cpp.
function(lumora_program name)
    cmake_parse_arguments(arg "" "" "SOURCES;DEPENDS" ${ARGN})
    if(NOT arg_SOURCES)
        set(arg_SOURCES main.cpp)
    endif()
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Gui ${arg_DEPENDS})
    target_precompile_headers(${name} REUSE_FROM precompiled)
    add_dependencies(${name} resources)
endfunction()

# lumora_tests([WINDOW] [WEB] [DEPENDS libraries...] [PROGRAMS programs that the tests start...])
# Each test is a process of its own with its own home folder, and is labelled with the words of its folder's path.
# WINDOW gives each test an X server of its own. WEB does too, and says that the tests start the web engine.
function(lumora_tests)
    cmake_parse_arguments(arg "WINDOW;WEB" "" "DEPENDS;PROGRAMS" ${ARGN})
    if(arg_WEB AND NOT LUMORA_WEB_TESTS)
        return()
    endif()
    _lumora_folder_words(words)
    list(JOIN words "_" folder)
    set(name ${folder}_tests)
    _lumora_folder_sources(sources)

    add_executable(${name} ${sources})
    if(arg_WINDOW OR arg_WEB)
        target_link_libraries(${name} PRIVATE window_test_main)
        set(processors 2)
    else()
        target_link_libraries(${name} PRIVATE test_main)
        set(processors 1)
    endif()
    target_link_libraries(${name} PRIVATE ${arg_DEPENDS})
    target_precompile_headers(${name} REUSE_FROM precompiled_for_tests)
    add_dependencies(${name} resources ${arg_PROGRAMS})

    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        TEST_PREFIX "${folder}." PROPERTIES LABELS ${folder} TIMEOUT 240 PROCESSORS ${processors})
endfunction()

# lumora_benchmarks(DEPENDS libraries...): bench/storage becomes storage_bench. See bench/support/ratio.h.
function(lumora_benchmarks)
    cmake_parse_arguments(arg "" "" "DEPENDS" ${ARGN})
    _lumora_folder_words(words)
    list(JOIN words "_" folder)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    lumora_program(${folder}_bench SOURCES ${sources} DEPENDS ${arg_DEPENDS} bench_main)
endfunction()
