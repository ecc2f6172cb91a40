// Ordinal types: for loops over characters, Booleans and enumerations, casts between
// ordinal types and from variants, and the ordinal routines.
var
  c: Char;
  b: Boolean;
  f: TRepFlag;
  s: String;
  v: Variant;
begin
  s := '';
  for c := 'a' to 'e' do s := s + c;
  WriteLn(s);
  s := '';
  for c := 'e' downto 'c' do s := s + UpCase(c);
  WriteLn(s);
  s := '';
  for b := False to True do s := s + VarToStr(b) + ' ';
  WriteLn(Trim(s));
  for f := rfIgnoreCase downto rfReplaceAll do WriteLn(Ord(f));
  WriteLn(Char(65) + Char(97) + Char($E7));
  WriteLn(Integer('A'));
  WriteLn(Byte(300));
  WriteLn(Integer(True));
  WriteLn(Boolean(2));
  WriteLn(TRepFlag(1) = rfIgnoreCase);
  v := '12';
  WriteLn(Integer(v) + 1);
  WriteLn(String(v) + '!');
  WriteLn(Double(3) / 2);
  WriteLn(Succ('a') + Pred('c'));
  WriteLn(Succ(9) + Pred(-9));
  WriteLn(Pred(rfIgnoreCase) = rfReplaceAll);
  WriteLn(Odd(3));
  WriteLn(Odd(-4));
  WriteLn(UpCase('ç') + UpCase('z') + UpCase('1'));
end.
// expect: abcde
// expect: EDC
// expect: False True
// expect: 1
// expect: 0
// expect: Aaç
// expect: 65
// expect: 44
// expect: 1
// expect: True
// expect: True
// expect: 13
// expect: 12!
// expect: 1,5
// expect: bb
// expect: 0
// expect: True
// expect: True
// expect: False
// expect: çZ1
