begin
  WriteLn('abc);
end.
// expect error: [Error] (2:11): Unterminated string
