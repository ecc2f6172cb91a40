// Currency keeps four decimals exactly: a scaled 64-bit integer, never a Double.
var
  c, d, total: Currency;
  r: Double;
  v: Variant;
  s: String;
  i: Integer;

procedure Check(const What: String; a, b: Currency; op: Char);
begin
  try
    case op of
      '+': c := a + b;
      '-': c := a - b;
      '*': c := a * b;
      '/': c := a / b;
    end;
    WriteLn(What + ': ' + CurrToStr(c));
  except
    on E: Exception do WriteLn(What + ': ' + E.Message);
  end;
end;

begin
  // The ends of the range, read from the literal's text and printed whole.
  c := 922337203685477.5807; WriteLn(c); WriteLn(FloatToStr(c));
  c := -922337203685477.5808; WriteLn(CurrToStr(c));
  c := 1.23456789; WriteLn(c);
  c := 0.00005; WriteLn(c);
  c := 0.00015; WriteLn(c);

  // Sums stay exact however many there are.
  c := 0.1 + 0.2; WriteLn(c); WriteLn(c = 0.3);
  total := 0;
  for i := 1 to 1000000 do
    total := total + 0.1 + 0.2;
  WriteLn(total); WriteLn(total = 300000);
  total := 0;
  for i := 1 to 1000000 do
    total := total - c;
  WriteLn(total);

  // Products and quotients round half to even at the fourth decimal.
  Check('0.0005 * 0.5', 0.0005, 0.5, '*');
  Check('0.0015 * 0.5', 0.0015, 0.5, '*');
  Check('-0.0005 * 0.5', -0.0005, 0.5, '*');
  Check('-0.0015 * 0.5', -0.0015, 0.5, '*');
  Check('123456789.1234 * 1000', 123456789.1234, 1000, '*');
  Check('92233720368547.7580 * 10', 92233720368547.758, 10, '*');
  Check('1 / 3', 1, 3, '/');
  Check('2 / 3', 2, 3, '/');
  Check('-2 / 3', -2, 3, '/');
  Check('0.0001 / 2', 0.0001, 2, '/');
  Check('0.0003 / 2', 0.0003, 2, '/');
  Check('-0.0003 / 2', -0.0003, 2, '/');
  Check('922337203685477.5807 / -1', 922337203685477.5807, -1, '/');
  Check('1 / 0', 1, 0, '/');
  // Overflow is an error, never a wrapped value.
  Check('max + 0.0001', 922337203685477.5807, 0.0001, '+');
  Check('min - 0.0001', -922337203685477.5808, 0.0001, '-');
  Check('max * 2', 922337203685477.5807, 2, '*');
  Check('min / -1', -922337203685477.5808, -1, '/');
  Check('max - min', 922337203685477.5807, -922337203685477.5808, '-');
  c := -922337203685477.5808;
  try c := -c; WriteLn(c); except on E: Exception do WriteLn('-min: ' + E.Message); end;
  r := 1e20;
  try c := r; WriteLn(c); except on E: Exception do WriteLn('1e20: ' + E.Message); end;

  // Mixed with integers it stays exact; with a Double it is a Double.
  c := 922337203685.4765; WriteLn(c * 1000 + 1);
  c := 2; r := 0.1; WriteLn(c * r);
  c := -12.5; WriteLn(c); WriteLn(-c); WriteLn(c < 0); WriteLn(c > -12.5001);

  // A Variant carries the exact value there and back, and through its operations.
  c := 922337203685476.5807;
  v := c; d := v; WriteLn(d = c);
  v := v + 1; d := v; WriteLn(CurrToStr(d));
  s := v; WriteLn(s);
  WriteLn(VarToStr(v));
  try v := v + 1; WriteLn(v); except on E: Exception do WriteLn('variant: ' + E.Message); end;
  v := '123456789012345,6789'; d := v; WriteLn(CurrToStr(d));
  v := '-0.5'; d := v; WriteLn(CurrToStr(d));
end.
// expect: 922337203685477,5807
// expect: 922337203685477,5807
// expect: -922337203685477,5808
// expect: 1,2346
// expect: 0
// expect: 0,0002
// expect: 0,3
// expect: True
// expect: 300000
// expect: True
// expect: -300000
// expect: 0.0005 * 0.5: 0,0002
// expect: 0.0015 * 0.5: 0,0008
// expect: -0.0005 * 0.5: -0,0002
// expect: -0.0015 * 0.5: -0,0008
// expect: 123456789.1234 * 1000: 123456789123,4
// expect: 92233720368547.7580 * 10: 922337203685477,58
// expect: 1 / 3: 0,3333
// expect: 2 / 3: 0,6667
// expect: -2 / 3: -0,6667
// expect: 0.0001 / 2: 0
// expect: 0.0003 / 2: 0,0002
// expect: -0.0003 / 2: -0,0002
// expect: 922337203685477.5807 / -1: -922337203685477,5807
// expect: 1 / 0: Division by zero
// expect: max + 0.0001: Currency overflow
// expect: min - 0.0001: Currency overflow
// expect: max * 2: Currency overflow
// expect: min / -1: Currency overflow
// expect: max - min: Currency overflow
// expect: -min: Currency overflow
// expect: 1e20: Currency overflow
// expect: 922337203685477,5
// expect: 0,2
// expect: -12,5
// expect: 12,5
// expect: True
// expect: True
// expect: True
// expect: 922337203685477,5807
// expect: 922337203685477,5807
// expect: 922337203685477,5807
// expect: variant: Currency overflow
// expect: 123456789012345,6789
// expect: -0,5
