// Variants: Null and Unassigned, conversions on assignment, arithmetic and comparison rules.
var
  v, w: Variant;
  s: String;
  i: Integer;
  d: Double;
  dt: TDateTime;
  arr: TfVariantArray;
begin
  WriteLn(VarIsEmpty(v));
  v := Null;
  WriteLn(VarIsNull(v));
  WriteLn(VarToStr(v) = '');
  WriteLn(v = Null);
  WriteLn(v = 1);
  WriteLn(v < 1);
  WriteLn(VarIsNull(v + 1));
  v := Unassigned;
  WriteLn(v = 0);
  WriteLn(v = '');
  WriteLn(v + 5);

  v := '12';
  i := v; WriteLn(i + 1);
  WriteLn(v + 1);
  WriteLn(v + 'x');
  WriteLn(v = 12);
  v := 3.5;
  s := v; WriteLn(s);
  d := v * 2; WriteLn(d);
  v := 7;
  WriteLn(v div 2);
  WriteLn(v mod 4);
  WriteLn(v / 2);
  WriteLn(v > 6.5);
  WriteLn(-v);
  v := True;
  WriteLn(v);
  WriteLn(not v);
  dt := 45000;
  v := dt;
  WriteLn(v);
  w := 'abc';
  WriteLn(w < 'abd');
  WriteLn(UpperCase(w));
  WriteLn(Copy(w, 2, 5));
  WriteLn(Length(w));
  SetLength(arr, 3);
  arr[0] := 5; arr[1] := 'abc'; arr[2] := Null;
  WriteLn(arr[0] + arr[0]);
  WriteLn(arr[1]);
  WriteLn(VarIsNull(arr[2]));
  v := 'abc';
  WriteLn(v[2]);
end.
// expect: True
// expect: True
// expect: True
// expect: True
// expect: False
// expect: False
// expect: True
// expect: True
// expect: True
// expect: 5
// expect: 13
// expect: 13
// expect: 12x
// expect: True
// expect: 3,5
// expect: 7
// expect: 3
// expect: 3
// expect: 3,5
// expect: True
// expect: -7
// expect: True
// expect: False
// expect: 15/03/2023
// expect: True
// expect: ABC
// expect: bc
// expect: 3
// expect: 10
// expect: abc
// expect: True
// expect: b
