begin
  Inc(5);
end.
// expect error: [Error] (2:7): Variable expected
