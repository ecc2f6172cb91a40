// Date functions: today's date and the clock, formatting and reading dates.
var
  d: TDateTime;
  t: TDateTime;
begin
  d := StrToDate('25/12/2024');
  WriteLn(DateToStr(d));
  WriteLn(DayOfWeek(d));
  WriteLn(FormatDateTime('yyyy-mm-dd', d + 7));
  WriteLn(Trunc(Now) = Trunc(Date));
  WriteLn(Date = Trunc(Date));
  t := Time;
  WriteLn((t >= 0) and (t < 1));
  WriteLn(DateTimeToStr(StrToDateTime('01/02/2024 10:30:00')));
  WriteLn(TimeToStr(0.75));
  WriteLn(FormatDateTime('dd/mm/yyyy', StrToDate('1/2/24')));
end.
// expect: 25/12/2024
// expect: 4
// expect: 2025-01-01
// expect: True
// expect: True
// expect: True
// expect: 01/02/2024 10:30:00
// expect: 18:00:00
// expect: 01/02/2024
