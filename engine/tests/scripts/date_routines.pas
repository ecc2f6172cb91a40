// Building and taking apart dates and times, before 1900 too, and stepping by days.
var
  d: TDateTime;
  y, m, dd, h, n, s, ms: Word;
begin
  d := EncodeDate(1889, 11, 15);
  WriteLn(DateToStr(d));
  DecodeDate(d, y, m, dd);
  WriteLn(IntToStr(y) + '-' + IntToStr(m) + '-' + IntToStr(dd));
  DecodeTime(EncodeTime(13, 45, 30, 125), h, n, s, ms);
  WriteLn(IntToStr(h) + ':' + IntToStr(n) + ':' + IntToStr(s) + '.' + IntToStr(ms));
  DecodeTime(StrToDateTime('29/12/1899 06:00:00'), h, n, s, ms);
  WriteLn(h);
  WriteLn(DateToStr(IncDay(EncodeDate(1899, 12, 29), 2)));
  WriteLn(FormatDateTime('dd/mm/yyyy hh:nn', IncDay(StrToDateTime('29/12/1899 06:00:00'), 2)));
  WriteLn(DateToStr(IncDay(StrToDate('15/10/1989'))));
  WriteLn(DateToStr(IncDay(EncodeDate(2024, 3, 1), -1)));
  WriteLn(FormatDateTime('dd/mm/yyyy hh:nn:ss.zzz', EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 58, 999)));
  try
    EncodeDate(2023, 2, 29);
  except
    on E: Exception do WriteLn(E.Message);
  end;
  try
    EncodeTime(24, 0, 0, 0);
  except
    on E: Exception do WriteLn(E.Message);
  end;
  try
    IncDay(EncodeDate(9999, 12, 31));
  except
    on E: Exception do WriteLn(E.Message);
  end;
end.
// expect: 15/11/1889
// expect: 1889-11-15
// expect: 13:45:30.125
// expect: 6
// expect: 31/12/1899
// expect: 31/12/1899 06:00
// expect: 16/10/1989
// expect: 29/02/2024
// expect: 29/02/2024 23:59:58.999
// expect: Invalid argument to date encode
// expect: Invalid argument to time encode
// expect: Invalid date
