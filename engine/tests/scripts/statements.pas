// Control flow: if, case, the three loops, break, continue, exit, nested blocks.
var
  i, j, total: Integer;
  s: String;

procedure ShowCase(n: Integer);
begin
  case n of
    0: WriteLn('zero');
    1, 2: WriteLn('one or two');
    3..5: WriteLn('three to five');
  else
    WriteLn('other');
    WriteLn('still other');
  end;
end;

function FirstOver(limit: Integer): Integer;
var k: Integer;
begin
  Result := -1;
  for k := 1 to 100 do
    if k * k > limit then
    begin
      Result := k;
      Exit;
    end;
  Result := -2;
end;

begin
  if 1 < 2 then WriteLn('then') else WriteLn('else');
  if 1 > 2 then WriteLn('then') else WriteLn('else');
  if False then WriteLn('never');
  ShowCase(0); ShowCase(2); ShowCase(4); ShowCase(9);
  case 'b' of
    'a': WriteLn('a');
    'b', 'c': WriteLn('b or c');
  end;
  case 'x' of 'a'..'m': WriteLn('low'); 'n'..'z': WriteLn('high'); end;

  total := 0;
  for i := 1 to 10 do total := total + i;
  WriteLn(total);
  s := '';
  for i := 3 downto 1 do s := s + IntToStr(i);
  WriteLn(s);
  for i := 5 to 1 do WriteLn('not run');
  WriteLn(i);

  i := 0;
  while i < 5 do
  begin
    Inc(i);
    if i = 2 then Continue;
    if i = 4 then Break;
    WriteLn('while ' + IntToStr(i));
  end;

  i := 10;
  repeat
    Dec(i, 3);
  until i < 0;
  WriteLn(i);
  repeat
    Inc(i);
    if i = 0 then Break;
  until False;
  WriteLn(i);

  s := '';
  for i := 1 to 3 do
    for j := 1 to 3 do
    begin
      if j = 2 then Continue;
      if i = 3 then Break;
      s := s + IntToStr(i) + IntToStr(j) + ' ';
    end;
  WriteLn(Trim(s));
  WriteLn(FirstOver(50));
  WriteLn(FirstOver(100000));
  begin
    ;;
  end;
end.
// expect: then
// expect: else
// expect: zero
// expect: one or two
// expect: three to five
// expect: other
// expect: still other
// expect: b or c
// expect: high
// expect: 55
// expect: 321
// expect: 1
// expect: while 1
// expect: while 3
// expect: -2
// expect: 0
// expect: 11 13 21 23
// expect: 8
// expect: -2
