{ Comments of three kinds, character codes, hexadecimal and exponent literals, quotes in
  texts, keywords and names in any case. }
(* a (* comment { with } braces *)
VAR
  S: STRING;
  N: integer;
BEGIN
  S := 'it''s' + #65#$42 + 'x'#13#10'y';  // two lines
  WriteLn(Length(S));
  WriteLn(Copy(S, 1, 6));
  N := $FF + $10;
  WRITELN(n);
  writeln(1.5E2 + 2e-1);
  WriteLn(''''); WriteLn('');
  WriteLn(#49#50);
end.
// expect: 10
// expect: it'sAB
// expect: 271
// expect: 150,2
// expect: '
// expect:
// expect: 12
