// Texts read as Currency exactly, in the workstation's decimal separator; the values match
// those of a compiled Pascal program with the same settings.
var
  c: Currency;

procedure T(const s: String);
begin
  try
    c := StrToCurr(s);
    WriteLn('[' + s + '] ' + CurrToStr(c) + ' / ' + CurrToStr(StrToCurrDef(s, -1.5)));
  except
    on E: Exception do WriteLn('[' + s + '] ' + E.Message + ' / ' + CurrToStr(StrToCurrDef(s, -1.5)));
  end;
end;

begin
  T('1,5'); T(' 12,34 '); T('+3'); T('1,'); T(',5');
  // past the fourth decimal: half to even
  T('-0,00005'); T('0,00015'); T('0,00025'); T('12,345678');
  T('1e3'); T('1,5E-2');
  // the ends of the range, and one beyond
  T('922337203685477,5807'); T('-922337203685477,5808'); T('922337203685477,5808');
  // the other separator, thousands separators and what is no number
  T('1.5'); T('1.234,56'); T(''); T('abc'); T('$5'); T('1e'); T('--1');
  c := StrToCurr('0,1') + StrToCurr('0,2');
  if c = 0.3 then WriteLn(CurrToStr(c) + ' exact');
  WriteLn(CurrToStr(StrToCurr(CurrToStr(-123.4567))));
end.
// expect: [1,5] 1,5 / 1,5
// expect: [ 12,34 ] 12,34 / 12,34
// expect: [+3] 3 / 3
// expect: [1,] 1 / 1
// expect: [,5] 0,5 / 0,5
// expect: [-0,00005] 0 / 0
// expect: [0,00015] 0,0002 / 0,0002
// expect: [0,00025] 0,0002 / 0,0002
// expect: [12,345678] 12,3457 / 12,3457
// expect: [1e3] 1000 / 1000
// expect: [1,5E-2] 0,015 / 0,015
// expect: [922337203685477,5807] 922337203685477,5807 / 922337203685477,5807
// expect: [-922337203685477,5808] -922337203685477,5808 / -922337203685477,5808
// expect: [922337203685477,5808] '922337203685477,5808' is not a valid floating point value / -1,5
// expect: [1.5] '1.5' is not a valid floating point value / -1,5
// expect: [1.234,56] '1.234,56' is not a valid floating point value / -1,5
// expect: [] '' is not a valid floating point value / -1,5
// expect: [abc] 'abc' is not a valid floating point value / -1,5
// expect: [$5] '$5' is not a valid floating point value / -1,5
// expect: [1e] '1e' is not a valid floating point value / -1,5
// expect: [--1] '--1' is not a valid floating point value / -1,5
// expect: 0,3 exact
// expect: -123,4567
