include(${CMAKE_CURRENT_LIST_DIR}/unity-skip.cmake)

# Headers that nearly every test includes, compiled once per test folder instead of once
# per test program.
set(TOLVAREN_PCH_CORE
    <QString> <QStringList> <QVariant> <QList> <QHash> <QSet> <QByteArray> <QDateTime>
    <QSqlDatabase> <QSqlQuery> <QSqlError> <QSqlRecord> <QFile> <QDir> <QFileInfo>
    <QRegularExpression> <QCoreApplication> <QThread> <QMutex>
    <algorithm> <functional> <memory> <optional> <vector>)
set(TOLVAREN_PCH_GUI ${TOLVAREN_PCH_CORE}
    <QWidget> <QDialog> <QPushButton> <QLabel> <QVBoxLayout> <QHBoxLayout> <QAction>
    <QTableView> <QPlainTextEdit> <QLineEdit> <QMenu> <QComboBox> <QCheckBox> <QApplication>
    <QTabWidget> <QSpinBox> <QListWidget> <QTreeWidget> <QKeyEvent>)

# tolvaren_add_library(<name> [GUI] DEPENDS <targets...> [EXCLUDE <folders...>])
# One library per subsystem folder; its sources are the .cpp/.h files below the
# folder, except those under tests/ and the EXCLUDE folders (libraries of their own).
# Libraries are shared: the test programs then link a few small files each instead of
# every archive with its debug info.
function(tolvaren_add_library name)
    cmake_parse_arguments(ARG "GUI" "" "DEPENDS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER sources EXCLUDE REGEX "/tests/")
    foreach(ex IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${CMAKE_CURRENT_SOURCE_DIR}/${ex}/")
    endforeach()
    add_library(${name} SHARED ${sources})
    set_target_properties(${name} PROPERTIES OUTPUT_NAME tolvaren_${name}
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    target_compile_options(${name} PRIVATE -Wall -Wextra)
    tolvaren_unity_units(${name} "${sources}")
endfunction()

# Sources are compiled eight to a unit, so that the Qt headers that every one of them
# includes are read once per unit; helpers in anonymous namespaces need distinct names. The
# units include their sources by paths relative to the build folder, so that they read the
# same in every clone and ccache shares them (CMake's own unity files name absolute paths).
function(tolvaren_unity_units target sources)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/unity)
    set(batch "")
    set(index 0)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(REMOVE_ITEM sources ${TOLVAREN_UNITY_SKIP})
    list(LENGTH sources count)
    foreach(src IN LISTS sources)
        list(APPEND batch ${src})
        list(LENGTH batch size)
        math(EXPR count "${count} - 1")
        if(size EQUAL 8 OR count EQUAL 0)
            set(text "")
            foreach(member IN LISTS batch)
                file(RELATIVE_PATH relative ${folder} ${member})
                string(APPEND text "#include \"${relative}\"\n")
            endforeach()
            set(unit ${folder}/${target}_${index}.cpp)
            file(CONFIGURE OUTPUT ${unit} CONTENT "${text}" @ONLY)
            target_sources(${target} PRIVATE ${unit})
            set_source_files_properties(${batch} PROPERTIES HEADER_FILE_ONLY ON)
            set(batch "")
            math(EXPR index "${index} + 1")
        endif()
    endforeach()
endfunction()

# tolvaren_add_tests([GUI] LIBS <targets...>)
# Every test_*.cpp in the calling folder becomes one GoogleTest program under CTest,
# linked with the library under test and the shared test support. The test code itself is
# compiled without optimisation (the libraries it calls are optimised), and the programs of
# a folder share one precompiled header of the headers above, built with the same flags.
function(tolvaren_add_tests)
    cmake_parse_arguments(ARG "GUI" "" "LIBS" ${ARGN})
    set(support testsupport)
    set(pch ${TOLVAREN_PCH_CORE} <gtest/gtest.h>)
    if(ARG_GUI)
        set(support testsupport_gui)
        set(pch ${TOLVAREN_PCH_GUI} <gtest/gtest.h> <QTest>)
    endif()
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
    set(first "")
    foreach(src IN LISTS tests)
        get_filename_component(stem ${src} NAME_WE)
        get_filename_component(parent ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
        get_filename_component(folder ${parent} NAME)
        set(target ${folder}_${stem})
        add_executable(${target} ${src})
        target_link_libraries(${target} PRIVATE ${ARG_LIBS} ${support} GTest::gtest GTest::gmock)
        target_compile_options(${target} PRIVATE -O0)
        set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
        # Only a test that declares its own QObject classes needs moc.
        file(STRINGS ${src} moc_lines REGEX "Q_OBJECT|Q_GADGET|\\.moc\"")
        if(NOT moc_lines)
            set_target_properties(${target} PROPERTIES AUTOMOC OFF)
        endif()
        if(first)
            target_precompile_headers(${target} REUSE_FROM ${first})
        else()
            target_precompile_headers(${target} PRIVATE ${pch})
            set(first ${target})
        endif()
        add_test(NAME ${target} COMMAND ${target})
        set_tests_properties(${target} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TOLVAREN_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            TIMEOUT 600)
    endforeach()
endfunction()
