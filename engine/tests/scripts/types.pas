// The integer types wrap on store; characters, reals, currency, strings, dates, enumerations,
// sets, records and dynamic arrays.
type
  TColor = (clRed, clGreen, clBlue);
  TColors = set of TColor;
  TPerson = record
    Name: String;
    Age: Integer;
  end;
  TIntArray = array of Integer;
var
  b: Byte; w: Word; si: Shortint; sm: Smallint; c: Cardinal; l: Longint; lw: Longword;
  i64: Int64; n: Integer;
  ch: Char;
  r: Real; d: Double; e: Extended; cur: Currency;
  ok: Boolean;
  s: String;
  dt: TDateTime;
  color: TColor;
  colors: TColors;
  flags: TReplaceFlags;
  p, q: TPerson;
  arr, other: TIntArray;
  names: TfStringArray;
  k: Integer;
begin
  b := 255; Inc(b); WriteLn(b);
  w := 0; Dec(w); WriteLn(w);
  si := 127; si := si + 1; WriteLn(si);
  sm := 32767; Inc(sm); WriteLn(sm);
  c := 0; c := c - 1; WriteLn(c);
  l := 2147483647; Inc(l); WriteLn(l);
  lw := 4294967295; WriteLn(lw);
  i64 := 2147483647; i64 := i64 * 4; WriteLn(i64);
  n := 7; WriteLn(n);

  ch := 'A'; WriteLn(ch); WriteLn(Ord(ch)); WriteLn(Chr(Ord(ch) + 1));
  r := 1.5; d := r * 2; e := d / 4; WriteLn(e);
  cur := 1.23456789; WriteLn(cur);
  ok := not ok; WriteLn(ok);

  s := 'Pascal';
  WriteLn(s[1]); WriteLn(s[6]); WriteLn(Length(s));
  s[1] := 'p'; WriteLn(s);
  s := s + ch; WriteLn(s);

  dt := 45000.5;
  WriteLn(FormatDateTime('dd/mm/yyyy hh:nn', dt));
  dt := dt + 1;
  WriteLn(DateToStr(dt));

  color := clGreen; WriteLn(Ord(color)); WriteLn(color = clGreen); WriteLn(color < clBlue);
  colors := [clRed, clBlue];
  WriteLn(clBlue in colors); WriteLn(clGreen in colors);
  colors := [];
  WriteLn(clRed in colors);
  flags := [rfReplaceAll];
  WriteLn(rfReplaceAll in flags); WriteLn(rfIgnoreCase in flags);

  p.Name := 'Ana'; p.Age := 30;
  q := p; q.Name := 'Bia';
  WriteLn(p.Name + ' ' + IntToStr(p.Age) + ' ' + q.Name);

  SetLength(arr, 3);
  for k := 0 to High(arr) do arr[k] := k * 10;
  other := arr; other[0] := 99;
  WriteLn(arr[0]); WriteLn(Length(arr)); WriteLn(Low(arr));
  SetLength(arr, 5); WriteLn(arr[4]); WriteLn(arr[1]);
  SetLength(names, 2); names[0] := 'x'; names[1] := 'y';
  WriteLn(names[0] + names[1]);
  WriteLn(Length(names));
end.
// expect: 0
// expect: 65535
// expect: -128
// expect: -32768
// expect: 4294967295
// expect: -2147483648
// expect: 4294967295
// expect: 8589934588
// expect: 7
// expect: A
// expect: 65
// expect: B
// expect: 0,75
// expect: 1,2346
// expect: True
// expect: P
// expect: l
// expect: 6
// expect: pascal
// expect: pascalA
// expect: 15/03/2023 12:00
// expect: 16/03/2023
// expect: 1
// expect: True
// expect: True
// expect: True
// expect: False
// expect: False
// expect: True
// expect: False
// expect: Ana 30 Bia
// expect: 99
// expect: 3
// expect: 0
// expect: 0
// expect: 10
// expect: xy
// expect: 2
