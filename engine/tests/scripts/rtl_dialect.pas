// Routines of the run-time library that field code written for this dialect relies on.
var
  i: Integer;
  ok: Boolean;
begin
  WriteLn(StringReplace('a-b-A-b', 'b', 'x', []));
  WriteLn(StringReplace('a-b-A-b', 'a', 'x', [rfReplaceAll]));
  WriteLn(StringReplace('a-b-A-b', 'a', 'x', [rfReplaceAll, rfIgnoreCase]));
  WriteLn(StringReplace('aaa', 'a', 'aa', [rfReplaceAll]));
  WriteLn(StringReplace('abc', '', 'x', [rfReplaceAll]) + StringReplace('abc', 'z', 'x', []));
  WriteLn(StringReplace('C:\dados\n''1', '\', '/', [rfReplaceAll]));
  WriteLn(Format('%s tem %d anos e %.2f kg', ['José', 42, 70.5]));
  WriteLn(Format('[%5s|%-5s|%.3d|%x|%1:s]', ['ab', 'cd', 7, 255]));
  WriteLn(StringOfChar('*', 3) + StringOfChar('x', 0) + StringOfChar('y', -1) + '|');
  WriteLn(IntToHex(255, 4) + ' ' + IntToHex(-1, 2) + ' ' + IntToHex(4294967296, 1));
  WriteLn(StrToInt64('9223372036854775807'));
  WriteLn(StrToInt64Def('x', -5));
  WriteLn(StrToFloatDef('1,5', 0) + StrToFloatDef('abc', 2));
  ok := TryStrToInt(' 123', i);
  WriteLn(VarToStr(ok) + ' ' + IntToStr(i));
  ok := TryStrToInt('12a', i);
  WriteLn(VarToStr(ok) + ' ' + IntToStr(i));
  WriteLn(SameText('ABC', 'abc'));
  WriteLn(SameText('ção', 'ÇÃO'));
  WriteLn(CompareText('abc', 'ABD') < 0);
  WriteLn(CompareText('b', 'A') > 0);
  WriteLn(CompareText('Ab', 'aB'));
  WriteLn(Sqrt(2.25));
  WriteLn(Abs(-2.5));
  WriteLn(Int(-2.7));
  WriteLn(Frac(2.75));
  WriteLn(FormatFloat('#,##0.000', 12345 + 2 / 3));
  try
    Sqrt(-1);
  except
    on E: Exception do WriteLn(E.Message);
  end;
  try
    WriteLn(StrToInt64('9223372036854775808'));
  except
    on E: Exception do WriteLn(E.Message);
  end;
  try
    WriteLn(Format('%d', ['x']));
  except
    on E: Exception do WriteLn(E.Message);
  end;
end.
// expect: a-x-A-b
// expect: x-b-A-b
// expect: x-b-x-b
// expect: aaaaaa
// expect: abcabc
// expect: C:/dados/n'1
// expect: José tem 42 anos e 70,50 kg
// expect: [   ab|cd   |007|FF|cd]
// expect: ***|
// expect: 00FF FFFFFFFF 100000000
// expect: 9223372036854775807
// expect: -5
// expect: 3,5
// expect: True 123
// expect: False 0
// expect: True
// expect: False
// expect: True
// expect: True
// expect: 0
// expect: 1,5
// expect: 2,5
// expect: -2
// expect: 0,75
// expect: 12.345,667
// expect: Invalid floating point operation
// expect: '9223372036854775808' is not a valid integer value
// expect: Format '%d' invalid or incompatible with argument
