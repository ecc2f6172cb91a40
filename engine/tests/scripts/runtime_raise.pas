procedure Check(N: Integer);
begin
  if N > 2 then
    raise Exception.Create('too big: ' + IntToStr(N));
end;

var i: Integer;
begin
  for i := 1 to 5 do
  begin
    Check(i);
    WriteLn(i);
  end;
end.
// expect: 1
// expect: 2
// expect runtime error: (4:5): too big: 3
