# libFuzzer targets for the file-source readers (.xlsx, CSV with Schema.ini, Paradox),
# included by CMakeLists.txt and built by scripts/fuzz-files.sh.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Sql)
find_package(PkgConfig REQUIRED)
pkg_check_modules(FUZZ_FILES REQUIRED IMPORTED_TARGET quazip1-qt6 pxlib sqlite3)

set(file_reader_sources
    ${root}/core/files/csvlayout.cpp
    ${root}/core/files/csvreader.cpp
    ${root}/core/files/csvtablemodule.cpp
    ${root}/core/files/excelsheet.cpp
    ${root}/core/files/filetable.cpp
    ${root}/core/files/filevalue.cpp
    ${root}/core/files/paradoxreader.cpp
    ${root}/core/files/scanmodule.cpp
    ${root}/core/files/xlsxreader.cpp
    ${root}/core/settings/inifile.cpp)

foreach(reader xlsx csv paradox)
    add_executable(fuzz_${reader} fuzz_${reader}.cpp fuzzfiles.h ${file_reader_sources}
                   ${format_sources})
    target_include_directories(fuzz_${reader} PRIVATE ${root}/core ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_options(fuzz_${reader} PRIVATE ${sanitizers} -g -O1 -fno-omit-frame-pointer)
    target_link_options(fuzz_${reader} PRIVATE ${sanitizers})
    target_link_libraries(fuzz_${reader} PRIVATE Qt6::Core Qt6::Sql PkgConfig::FUZZ_FILES)
endforeach()
