function Add(A, B: Integer): Integer;
begin
  Result := A + B;
end;

begin
  WriteLn(Add(1));
end.
// expect error: [Error] (7:11): Invalid number of parameters
