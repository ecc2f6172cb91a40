// try/except, try/finally, raise, "on E: Exception do", re-raise, and run-time errors
// caught by the script.
var
  i: Integer;
  s: String;

procedure Fail(const Msg: String);
begin
  raise Exception.Create(Msg);
end;

function Safe(N: Integer): String;
begin
  try
    Result := IntToStr(100 div N);
  except
    on E: Exception do Result := 'error: ' + E.Message;
  end;
end;

begin
  try
    Fail('boom');
    WriteLn('not reached');
  except
    on E: Exception do WriteLn(E.Message);
  end;
  WriteLn(Safe(4));
  WriteLn(Safe(0));
  try
    try
      raise 'inner';
    finally
      WriteLn('finally runs');
    end;
  except
    WriteLn('caught');
  end;
  try
    try
      Fail('first');
    except
      WriteLn('handler');
      raise;
    end;
  except
    on E: Exception do WriteLn('again: ' + E.Message);
  end;
  try
    i := StrToInt('abc');
  except
    on E: Exception do WriteLn(E.Message);
  end;
  try
    s := Copy('abc', 1, 1);
    s := s[5];
  except
    WriteLn('range');
  end;
  for i := 1 to 3 do
  begin
    try
      if i = 2 then Continue;
      WriteLn(i);
    finally
      WriteLn('f' + IntToStr(i));
    end;
  end;
end.
// expect: boom
// expect: 25
// expect: error: Division by zero
// expect: finally runs
// expect: caught
// expect: handler
// expect: again: first
// expect: 'abc' is not a valid integer value
// expect: range
// expect: 1
// expect: f1
// expect: f2
// expect: 3
// expect: f3
