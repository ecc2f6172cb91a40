var
  c: Currency;
begin
  c := 922337203685477.5808;
end.
// expect error: [Error] (4:8): Currency overflow
