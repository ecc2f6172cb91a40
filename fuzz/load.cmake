# libFuzzer targets for the LOAD statements of document sources: the statement parser with
# its filter language, the JSON reader, and XML paths evaluated over documents. Included by
# CMakeLists.txt and built by scripts/fuzz-files.sh.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Sql)
pkg_check_modules(FUZZ_LOAD REQUIRED IMPORTED_TARGET libxml-2.0)

set(load_sources
    ${root}/engine/load/loadlanguage.cpp
    ${root}/engine/load/loadfilter.cpp
    ${root}/engine/load/xmlsource.cpp
    ${root}/engine/load/jsonvalue.cpp
    ${root}/core/memtable/memtable.cpp
    ${root}/core/memtable/packedrow.cpp
    ${root}/core/common/fieldtype.cpp
    ${root}/core/sql/sqltext.cpp
    ${root}/core/sql/sqltokenizer.cpp)

foreach(target load json xmlpath)
    add_executable(fuzz_${target} fuzz_${target}.cpp fuzzload.h ${load_sources} ${format_sources})
    target_include_directories(fuzz_${target} PRIVATE ${root}/engine ${root}/core
                               ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_options(fuzz_${target} PRIVATE ${sanitizers} -g -O1 -fno-omit-frame-pointer)
    target_link_options(fuzz_${target} PRIVATE ${sanitizers})
    target_link_libraries(fuzz_${target} PRIVATE Qt6::Core Qt6::Sql PkgConfig::FUZZ_LOAD)
endforeach()
