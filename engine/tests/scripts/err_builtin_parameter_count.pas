begin
  WriteLn(Copy('abc', 1));
end.
// expect error: [Error] (2:11): Invalid number of parameters
