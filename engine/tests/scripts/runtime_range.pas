var
  arr: TfStringArray;
begin
  SetLength(arr, 2);
  arr[2] := 'x';
end.
// expect runtime error: (5:6): Out of range
