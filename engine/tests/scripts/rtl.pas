// The run-time library that user code calls.
var
  s: String;
  i: Integer;
begin
  WriteLn(IntToStr(-42));
  WriteLn(StrToInt(' 42') + 1);
  WriteLn(StrToIntDef('x', 7));
  WriteLn(StrToIntDef('8', 7));
  WriteLn(FloatToStr(1234.5));
  WriteLn(FloatToStr(1 / 3));
  WriteLn(StrToFloat('2,25') * 2);
  WriteLn(VarToStr(Null) + '|');
  WriteLn(VarToStr(12));
  WriteLn(Copy('abcdef', 2, 3));
  WriteLn(Copy('abcdef', 0, 2));
  WriteLn(Copy('abcdef', 5, 10));
  WriteLn(Copy('abcdef', 7, 1) + '|');
  WriteLn(Pos('cd', 'abcdef'));
  WriteLn(Pos('x', 'abcdef'));
  WriteLn(AnsiPos('f', 'abcdef'));
  s := 'abcdef'; Delete(s, 2, 2); WriteLn(s);
  s := 'abcdef'; Delete(s, 5, 10); WriteLn(s);
  s := 'abcdef'; Delete(s, 9, 1); WriteLn(s);
  s := 'adef'; Insert('bc', s, 2); WriteLn(s);
  s := 'ab'; Insert('!', s, 10); WriteLn(s);
  WriteLn('[' + Trim('  a b '#9) + ']');
  WriteLn('[' + TrimLeft('  a ') + ']');
  WriteLn('[' + TrimRight('  a ') + ']');
  WriteLn(UpperCase('ação é'));
  WriteLn(LowerCase('AÇÃO'));
  WriteLn(AnsiUpperCase('ação'));
  WriteLn(Length(''));
  s := 'abc'; SetLength(s, 2); WriteLn(s);
  WriteLn(High('abc'));
  WriteLn(Low('abc'));
  WriteLn(Chr(65) + Chr(97));
  WriteLn(Ord('a'));
  WriteLn(Ord(True));
  WriteLn(Round(2.5));
  WriteLn(Round(3.5));
  WriteLn(Round(-2.7));
  WriteLn(Trunc(-2.7));
  WriteLn(Trunc(9.99));
  WriteLn(QuotedStr('it''s'));
  WriteLn(Abs(-3));
  WriteLn(FormatFloat('#,##0.00', 1234.5));
  i := 0;
  Inc(i); Inc(i, 10); Dec(i, 2); Dec(i);
  WriteLn(i);
end.
// expect: -42
// expect: 43
// expect: 7
// expect: 8
// expect: 1234,5
// expect: 0,333333333333333
// expect: 4,5
// expect: |
// expect: 12
// expect: bcd
// expect: ab
// expect: ef
// expect: |
// expect: 3
// expect: 0
// expect: 6
// expect: adef
// expect: abcd
// expect: abcdef
// expect: abcdef
// expect: ab!
// expect: [a b]
// expect: [a ]
// expect: [  a]
// expect: AçãO é
// expect: aÇÃo
// expect: AÇÃO
// expect: 0
// expect: ab
// expect: 3
// expect: 1
// expect: Aa
// expect: 97
// expect: 1
// expect: 2
// expect: 4
// expect: -3
// expect: -2
// expect: 9
// expect: 'it''s'
// expect: 3
// expect: 1.234,50
// expect: 8
