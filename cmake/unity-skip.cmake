# Sources compiled on their own rather than in a unity unit: each declares a helper in an
# anonymous namespace under a name that another source of its library also uses. A new
# "redefinition of" error in a build/<folder>/unity/<library>_<n>.cpp unit is fixed by a
# distinct name or here.
set(TOLVAREN_UNITY_SKIP
    ${PROJECT_SOURCE_DIR}/core/dictionary/dictionaryhtml.cpp
    ${PROJECT_SOURCE_DIR}/core/files/csvtablemodule.cpp
    ${PROJECT_SOURCE_DIR}/core/metadata/primarykeys.cpp
    ${PROJECT_SOURCE_DIR}/core/security/permissions.cpp
    ${PROJECT_SOURCE_DIR}/core/settings/inifile.cpp
    ${PROJECT_SOURCE_DIR}/core/settings/secrets.cpp
    ${PROJECT_SOURCE_DIR}/core/settings/settingsfile.cpp
    ${PROJECT_SOURCE_DIR}/engine/bulk/bulkloaders.cpp
    ${PROJECT_SOURCE_DIR}/engine/load/loadlanguage.cpp
    ${PROJECT_SOURCE_DIR}/engine/load/xmlsource.cpp
    ${PROJECT_SOURCE_DIR}/mapping/frames/framegetsetseltablesconv.cpp
    ${PROJECT_SOURCE_DIR}/mapping/frames/sourcequerytab.cpp
    ${PROJECT_SOURCE_DIR}/mapping/variables/variablesformstore.cpp
)
