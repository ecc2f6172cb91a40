// Shifts follow Delphi's widths; a text that grows on itself keeps Pascal's order.
var
  i: Integer;
  c: Cardinal;
  w: Int64;
  s, t: String;
  v: Variant;
function Grow(var x: String): String;
begin
  x := 'changed';
  Result := '!';
end;
begin
  WriteLn(1 shl 31);
  i := 1;
  WriteLn(i shl 32);
  i := -1;
  WriteLn(i shr 1);
  i := 1 shl 31;
  WriteLn(i);
  c := 1;
  WriteLn(c shl 31);
  w := 1;
  WriteLn(w shl 40);
  WriteLn(Int64(1) shl 32);
  s := 'ab';
  t := s;
  s := s + 'c';
  WriteLn(s + '/' + t);
  s := s + s;
  WriteLn(s);
  // the left side is read before the right side runs
  s := s + Grow(s);
  WriteLn(s);
  v := 'x';
  for i := 1 to 3 do
    v := v + IntToStr(i);
  WriteLn(v);
  v := 1;
  v := v + 2;
  WriteLn(v);
  v := '1';
  v := v + '2';
  WriteLn(v);
  // chains of pieces: every piece sees the text as it was before the statement
  s := 'ab';
  s := s + '-' + s;
  WriteLn(s);
  s := 'ab';
  s := s + Grow(s) + s;
  WriteLn(s);
  s := '';
  for i := 1 to 3 do
    s := s + IntToStr(i) + ';';
  WriteLn(s);
  v := 'x';
  v := v + 'y' + IntToStr(7);
  WriteLn(v);
  // under the variant rules a number in the chain adds
  v := '1';
  v := v + '2' + 3;
  WriteLn(v);
end.
// expect: -2147483648
// expect: 1
// expect: 2147483647
// expect: -2147483648
// expect: 2147483648
// expect: 1099511627776
// expect: 4294967296
// expect: abc/ab
// expect: abcabc
// expect: abcabc!
// expect: x123
// expect: 3
// expect: 12
// expect: ab-ab
// expect: ab!changed
// expect: 1;2;3;
// expect: xy7
// expect: 15
