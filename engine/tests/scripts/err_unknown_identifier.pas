function fMain(_AValue: Variant): Variant;
begin
  Result := Trim(_AVlaue);
end;
// expect error: [Error] (3:18): Unknown identifier '_AVlaue'
