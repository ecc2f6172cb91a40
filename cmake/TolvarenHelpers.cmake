# tolvaren_add_library(<name> [GUI] DEPENDS <targets...>)
# One library per subsystem folder; its sources are the .cpp/.h files below the
# folder, except those under tests/ and ui/ (which are libraries of their own).
function(tolvaren_add_library name)
    cmake_parse_arguments(ARG "" "" "DEPENDS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER sources EXCLUDE REGEX "/tests/")
    foreach(ex IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${CMAKE_CURRENT_SOURCE_DIR}/${ex}/")
    endforeach()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

# tolvaren_add_tests([GUI] LIBS <targets...>)
# Every test_*.cpp in the calling folder becomes one GoogleTest program under CTest,
# linked with the library under test and the shared test support.
function(tolvaren_add_tests)
    cmake_parse_arguments(ARG "GUI" "" "LIBS" ${ARGN})
    set(support testsupport)
    if(ARG_GUI)
        set(support testsupport_gui)
    endif()
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
    foreach(src IN LISTS tests)
        get_filename_component(stem ${src} NAME_WE)
        get_filename_component(parent ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
        get_filename_component(folder ${parent} NAME)
        set(target ${folder}_${stem})
        add_executable(${target} ${src})
        target_link_libraries(${target} PRIVATE ${ARG_LIBS} ${support} GTest::gtest GTest::gmock)
        set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
        add_test(NAME ${target} COMMAND ${target})
        set_tests_properties(${target} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TOLVAREN_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            TIMEOUT 600)
    endforeach()
endfunction()
