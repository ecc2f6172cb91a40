// Functions and procedures: parameter modes, forward declarations, recursion, Result, the
// function's own name as its result, Exit with a value. The routine list keeps the order of
// first declaration, forwards included.
function Twice(const S: String; N: Integer): String; forward;
procedure Swap(var A, B: Integer); forward;

var
  x, y: Integer;
  text: String;

function Fact(N: Int64): Int64;
begin
  if N <= 1 then
    Result := 1
  else
    Result := N * Fact(N - 1);
end;

procedure Swap(var A, B: Integer);
var T: Integer;
begin
  T := A; A := B; B := T;
end;

function Twice(const S: String; N: Integer): String;
var k: Integer;
begin
  Result := '';
  for k := 1 to N do Result := Result + S;
end;

procedure Fill(out Value: String; Times: Integer);
begin
  Value := Twice('ab', Times);
end;

function OldStyle(V: Variant): Variant;
begin
  OldStyle := V + 1;
end;

function Sign(N: Integer): Integer;
begin
  if N < 0 then Exit(-1);
  if N = 0 then Exit(0);
  Result := 1;
end;

procedure Bump(var N: Integer; By: Integer);
begin
  N := N + By;
  By := 0;
end;

function Nested(S: String): String;
begin
  Result := UpperCase(Twice(S, 2)) + IntToStr(Sign(-5));
end;

begin
  WriteLn(Fact(20));
  x := 1; y := 2;
  Swap(x, y);
  WriteLn(IntToStr(x) + IntToStr(y));
  WriteLn(Twice('xy', 3));
  Fill(text, 2);
  WriteLn(text);
  WriteLn(OldStyle(41));
  WriteLn(Sign(-3)); WriteLn(Sign(0)); WriteLn(Sign(9));
  Bump(x, 5); WriteLn(x);
  WriteLn(Nested('q'));
end.
// expect header: Twice(S: String;N: Integer): String;
// expect header: Swap(A: Integer;B: Integer): ;
// expect header: Fact(N: Int64): Int64;
// expect header: Fill(Value: String;Times: Integer): ;
// expect header: OldStyle(V: Variant): Variant;
// expect header: Sign(N: Integer): Integer;
// expect header: Bump(N: Integer;By: Integer): ;
// expect header: Nested(S: String): String;
// expect: 2432902008176640000
// expect: 21
// expect: xyxyxy
// expect: abab
// expect: 42
// expect: -1
// expect: 0
// expect: 1
// expect: 7
// expect: QQ-1
