{ User code is a list of declarations: no main block and no closing "end.". }
const
  Prefix = 'ID-';
  Width = 2 + 3;
type
  TPair = record A, B: Variant; end;
var
  Counter: Integer = 10;

function fMain(_AValue: Variant): Variant;
begin
  Inc(Counter);
  Result := Prefix + Copy(VarToStr(_AValue), 1, Width);
end;
// expect header: fMain(_AValue: Variant): Variant;
