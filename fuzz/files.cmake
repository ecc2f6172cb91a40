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

fuzz_objects(fuzz_file_objects ${file_reader_sources})
target_link_libraries(fuzz_file_objects PUBLIC Qt6::Sql PkgConfig::FUZZ_FILES)
foreach(reader xlsx csv paradox)
    add_executable(fuzz_${reader} fuzz_${reader}.cpp fuzzfiles.h)
    target_link_libraries(fuzz_${reader} PRIVATE fuzz_file_objects fuzz_format_objects)
endforeach()
