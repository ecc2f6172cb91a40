var
  s: String;
begin
  s := 'a' + 1;
end.
// expect error: [Error] (4:12): Type mismatch
