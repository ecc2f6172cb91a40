function ToInt(V: Variant): Integer;
begin
  Result := V;
end;

begin
  WriteLn(ToInt('12'));
  WriteLn(ToInt('1x'));
end.
// expect: 12
// expect runtime error: (3:13): Could not convert variant of type (String) into type (Integer)
