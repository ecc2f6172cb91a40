var
  a, b: Integer;
begin
  a := 10;
  WriteLn('before');
  WriteLn(a div b);
end.
// expect: before
// expect runtime error: (6:13): Division by zero
