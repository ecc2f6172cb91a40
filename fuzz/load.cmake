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

fuzz_objects(fuzz_load_objects ${load_sources})
target_link_libraries(fuzz_load_objects PUBLIC Qt6::Sql PkgConfig::FUZZ_LOAD)
foreach(target load json xmlpath)
    add_executable(fuzz_${target} fuzz_${target}.cpp fuzzload.h)
    target_link_libraries(fuzz_${target} PRIVATE fuzz_load_objects fuzz_format_objects)
endforeach()
