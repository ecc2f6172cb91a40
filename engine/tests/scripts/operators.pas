// Operators, precedence and the typed comparison rules.
var
  a, b: Integer;
  x: Double;
  t, f: Boolean;
begin
  a := 17; b := 5;
  WriteLn(a + b * 2);
  WriteLn((a + b) * 2);
  WriteLn(a - b - 2);
  WriteLn(a div b);
  WriteLn(a mod b);
  WriteLn(-a div b);
  WriteLn(-a mod b);
  WriteLn(a / b);
  WriteLn(10 / 4);
  WriteLn(a and b);
  WriteLn(a or b);
  WriteLn(a xor b);
  WriteLn(not 0);
  WriteLn(1 shl 4);
  WriteLn(256 shr 3);
  t := True; f := False;
  WriteLn(t and f);
  WriteLn(t or f);
  WriteLn(t xor t);
  WriteLn(not f);
  WriteLn((a > b) and (b > 0));
  WriteLn(a = 17);
  WriteLn(a <> 17);
  WriteLn(a <= 17);
  WriteLn(a >= 18);
  WriteLn(3 < 2.5);
  x := 2.5;
  WriteLn(x * 2);
  WriteLn(x + 1);
  WriteLn(-x);
  WriteLn('abc' + 'def');
  WriteLn('abc' < 'abd');
  WriteLn('B' < 'a');
  WriteLn('a' + 'b' = 'ab');
  WriteLn(3 in [1, 3, 5]);
  WriteLn(4 in [1..3, 6..9]);
  WriteLn('e' in ['a'..'f']);
  // short-circuit: the division is never evaluated
  b := 0;
  WriteLn((b <> 0) and (a div b > 1));
  WriteLn((b = 0) or (a div b > 1));
end.
// expect: 27
// expect: 44
// expect: 10
// expect: 3
// expect: 2
// expect: -3
// expect: -2
// expect: 3,4
// expect: 2,5
// expect: 1
// expect: 21
// expect: 20
// expect: -1
// expect: 16
// expect: 32
// expect: False
// expect: True
// expect: False
// expect: True
// expect: True
// expect: True
// expect: False
// expect: True
// expect: False
// expect: False
// expect: 5
// expect: 3,5
// expect: -2,5
// expect: abcdef
// expect: True
// expect: True
// expect: True
// expect: True
// expect: False
// expect: True
// expect: False
// expect: True
