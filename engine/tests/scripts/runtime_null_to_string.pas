begin
  WriteLn(Trim(Null));
end.
// expect runtime error: (2:16): Could not convert variant of type (Null) into type (String)
