/*
 * Holds the fixed list of library routines that scripts can call and finds an entry by name. Each
 * row ties a script name to a built-in id and to short codes for its arguments and result. The
 * lookup goes through a hash that is filled from the table on first use, so a new row is found
 * without any other change here.
 */
#include "script/builtins.h"

#include <QHash>

namespace tolvaren::script {

namespace {

// The third field has one letter per argument, as in "SII" for Copy, which takes a string and two
// integers; an empty text means no arguments. The last field is the result, with '-' for the
// procedures. A '*' marks what one fixed letter list cannot express, such as the variable
// parameters of DecodeDate or the string or array that Length accepts. Ids may repeat: CurrToStr
// shares the id of FloatToStr and differs only in its argument letter, so an id does not lead back
// to one name.
const BuiltinInfo table[] = {
    {"Inc", Builtin::Inc, "*", '-'},
    {"Dec", Builtin::Dec, "*", '-'},
    {"IntToStr", Builtin::IntToStr, "I", 'S'},
    {"StrToInt", Builtin::StrToInt, "S", 'I'},
    {"StrToIntDef", Builtin::StrToIntDef, "SI", 'I'},
    {"FloatToStr", Builtin::FloatToStr, "F", 'S'},
    {"CurrToStr", Builtin::FloatToStr, "M", 'S'},
    {"StrToCurr", Builtin::StrToCurr, "S", 'M'},
    {"StrToCurrDef", Builtin::StrToCurrDef, "SM", 'M'},
    {"StrToFloat", Builtin::StrToFloat, "S", 'F'},
    {"VarToStr", Builtin::VarToStr, "V", 'S'},
    {"Copy", Builtin::Copy, "SII", 'S'},
    {"Pos", Builtin::Pos, "SS", 'I'},
    {"AnsiPos", Builtin::AnsiPos, "SS", 'I'},
    {"Delete", Builtin::Delete, "*", '-'},
    {"Insert", Builtin::Insert, "*", '-'},
    {"Trim", Builtin::Trim, "S", 'S'},
    {"TrimLeft", Builtin::TrimLeft, "S", 'S'},
    {"TrimRight", Builtin::TrimRight, "S", 'S'},
    {"UpperCase", Builtin::UpperCase, "S", 'S'},
    {"LowerCase", Builtin::LowerCase, "S", 'S'},
    {"AnsiUpperCase", Builtin::AnsiUpperCase, "S", 'S'},
    {"AnsiLowerCase", Builtin::AnsiLowerCase, "S", 'S'},
    {"Length", Builtin::Length, "*", 'I'},
    {"SetLength", Builtin::SetLength, "*", '-'},
    {"High", Builtin::High, "*", 'I'},
    {"Low", Builtin::Low, "*", 'I'},
    {"Chr", Builtin::Chr, "I", 'C'},
    {"Ord", Builtin::Ord, "*", 'I'},
    {"Round", Builtin::Round, "F", 'I'},
    {"Trunc", Builtin::Trunc, "F", 'I'},
    {"Null", Builtin::Null, "", 'V'},
    {"Unassigned", Builtin::Unassigned, "", 'V'},
    {"VarIsNull", Builtin::VarIsNull, "V", 'B'},
    {"VarIsEmpty", Builtin::VarIsEmpty, "V", 'B'},
    {"Date", Builtin::Date, "", 'D'},
    {"Time", Builtin::Time, "", 'D'},
    {"Now", Builtin::Now, "", 'D'},
    {"DateToStr", Builtin::DateToStr, "D", 'S'},
    {"TimeToStr", Builtin::TimeToStr, "D", 'S'},
    {"DateTimeToStr", Builtin::DateTimeToStr, "D", 'S'},
    {"StrToDate", Builtin::StrToDate, "S", 'D'},
    {"StrToDateTime", Builtin::StrToDateTime, "S", 'D'},
    {"DayOfWeek", Builtin::DayOfWeek, "D", 'I'},
    {"FormatDateTime", Builtin::FormatDateTime, "SD", 'S'},
    {"FormatFloat", Builtin::FormatFloat, "SF", 'S'},
    {"QuotedStr", Builtin::QuotedStr, "S", 'S'},
    {"Abs", Builtin::Abs, "*", '*'},
    {"Frac", Builtin::Frac, "F", 'F'},
    {"Int", Builtin::Int, "F", 'F'},
    {"StringReplace", Builtin::StringReplace, "*", 'S'},
    {"Format", Builtin::Format, "*", 'S'},
    {"StringOfChar", Builtin::StringOfChar, "CI", 'S'},
    {"UpCase", Builtin::UpCase, "C", 'C'},
    {"Succ", Builtin::Succ, "*", '*'},
    {"Pred", Builtin::Pred, "*", '*'},
    {"Odd", Builtin::Odd, "I", 'B'},
    {"Sqrt", Builtin::Sqrt, "F", 'F'},
    {"IntToHex", Builtin::IntToHex, "II", 'S'},
    {"StrToInt64", Builtin::StrToInt64, "S", 'I'},
    {"StrToInt64Def", Builtin::StrToInt64Def, "SI", 'I'},
    {"StrToFloatDef", Builtin::StrToFloatDef, "SF", 'F'},
    {"TryStrToInt", Builtin::TryStrToInt, "*", 'B'},
    {"SameText", Builtin::SameText, "SS", 'B'},
    {"CompareText", Builtin::CompareText, "SS", 'I'},
    {"EncodeDate", Builtin::EncodeDate, "III", 'D'},
    {"DecodeDate", Builtin::DecodeDate, "*", '-'},
    {"EncodeTime", Builtin::EncodeTime, "IIII", 'D'},
    {"DecodeTime", Builtin::DecodeTime, "*", '-'},
    {"IncDay", Builtin::IncDay, "*", 'D'},
};

} // namespace

// Upper and lower case do not matter, as in Pascal: INTTOSTR and IntToStr find the same row. An
// unknown name gives nullptr. The pointer leads into the static table, so it stays valid while the
// program runs and must not be freed.
const BuiltinInfo *findBuiltin(const QString &name)
{
    // Filled once, on the first call; C++ makes other threads wait until a static local is ready.
    static const QHash<QString, const BuiltinInfo *> byName = [] {
        QHash<QString, const BuiltinInfo *> h;
        // Insert replaces an existing key, so of two rows whose names differ only in case the
        // later one would hide the earlier.
        for (const BuiltinInfo &b : table)
            h.insert(QString::fromLatin1(b.name).toLower(), &b);
        return h;
    }();
    return byName.value(name.toLower(), nullptr);
}

} // namespace tolvaren::script
