var
  a: Integer;
  A: String;
begin
end.
// expect error: [Error] (3:3): Duplicate identifier 'A'
