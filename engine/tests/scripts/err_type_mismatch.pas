var
  i: Integer;
begin
  i := 'text';
end.
// expect error: [Error] (4:8): Type mismatch
