#pragma once

#include <QString>

namespace tolvaren::script {

// The run-time library that scripts use without declaring it. The resolver checks the
// arguments; the evaluator runs them in one switch.
enum class Builtin : quint8 {
    Inc, Dec, IntToStr, StrToInt, StrToIntDef, FloatToStr, StrToFloat, VarToStr, Copy, Pos,
    AnsiPos, Delete, Insert, Trim, TrimLeft, TrimRight, UpperCase, LowerCase, AnsiUpperCase,
    AnsiLowerCase, Length, SetLength, High, Low, Chr, Ord, Round, Trunc, Null, Unassigned,
    VarIsNull, VarIsEmpty, Date, Time, Now, DateToStr, TimeToStr, DateTimeToStr, StrToDate,
    StrToDateTime, DayOfWeek, FormatDateTime, FormatFloat, QuotedStr, Abs, Frac, Int,
    StringReplace, Format, StringOfChar, UpCase, Succ, Pred, Odd, Sqrt, IntToHex, StrToInt64,
    StrToInt64Def, StrToFloatDef, TryStrToInt, SameText, CompareText, EncodeDate, DecodeDate,
    EncodeTime, DecodeTime, IncDay, StrToCurr, StrToCurrDef,
    Count_
};

struct BuiltinInfo
{
    const char *name;
    Builtin id;
    // One letter per parameter: S string, I integer, F float, M Currency, D date, V variant,
    // B Boolean;
    // "*" when the resolver checks the arguments itself.
    const char *params;
    // Result letter as above, '-' for a procedure, '*' decided by the resolver.
    char result;
};

// The routine named `name` (any case), or nullptr.
const BuiltinInfo *findBuiltin(const QString &name);

} // namespace tolvaren::script
