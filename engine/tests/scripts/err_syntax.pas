function fMain(_AValue: Variant): Variant;
begin
  Result := _AValue
  Result := 1;
end;
// expect error: [Error] (4:3): ';' expected
