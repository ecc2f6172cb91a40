# Sourced by the fuzz scripts (needs $root): the clang build of fuzz/ and each target's seeds.

# Configures the fuzz targets into folder $1.
fuzz_configure() {
    cmake -S "$root/fuzz" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ >/dev/null
}

# Copies the kept inputs of target $1 into folder $2 (files already there stay): its seeds
# under fuzz/seeds (the inputs of past findings among them), the shared fixtures it reads and,
# for the user-code language, the test scripts.
fuzz_seeds() {
    local target=$1 corpus=$2
    mkdir -p "$corpus"
    cp -n "$root/fuzz/seeds/$target"/* "$corpus"/ 2>/dev/null || true
    # The fixtures sit beside the project, or beside the folder of its work trees.
    local fixtures="$root/../shared/fixtures"
    [[ -d "$fixtures" ]] || fixtures="$root/../../shared/fixtures"
    case "$target" in
        script) cp -n "$root"/engine/tests/scripts/*.pas "$corpus"/ 2>/dev/null || true ;;
        xlsx) cp -n "$fixtures"/excel/*.xlsx "$corpus"/ 2>/dev/null || true ;;
        paradox)
            if [[ -d "$fixtures" ]]; then
                cp -n "$fixtures/paradox/country.db" "$corpus/country.db" 2>/dev/null || true
                # A table and its memo file, joined as the target reads them.
                { cat "$fixtures/paradox/TypSammlung.DB"; printf '#MBFILE#'
                  cat "$fixtures/paradox/TypSammlung.MB"; } > "$corpus/typsammlung.db+mb"
            fi ;;
    esac
    return 0
}
