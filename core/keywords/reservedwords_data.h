#pragma once

#include <span>

// The constant tables behind the keyword lists; reservedwords.h is the interface to use.
namespace tolvaren::keywords_data {

std::span<const char *const> xmlLoadWordsTable();
std::span<const char *const> sqlServerWordsTable();
std::span<const char *const> mySqlWordsTable();
std::span<const char *const> genericWordsTable();
std::span<const char *const> postgreSqlWordsTable();
std::span<const char *const> oracleWordsTable();
std::span<const char *const> sqliteWordsTable();
std::span<const char *const> firebirdWordsTable();
std::span<const char *const> jsonLoadWordsTable();
std::span<const char *const> informixWordsTable();

} // namespace tolvaren::keywords_data
