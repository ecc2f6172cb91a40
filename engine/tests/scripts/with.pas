// "with": the fields of a record named alone, inner records and routines' results, and a
// record reached through a var parameter or an array element.
type
  TPessoa = record
    Nome: String;
    Idade: Integer;
  end;
  TPar = packed record
    A, B: TPessoa;
  end;
  TLista = array of TPessoa;
var
  p: TPessoa;
  par: TPar;
  lista: TLista;
  Nome: String;

function Novo(const N: String): TPessoa;
begin
  Result.Nome := N;
  Result.Idade := 1;
end;

procedure Envelhece(var Quem: TPessoa);
begin
  with Quem do
    Idade := Idade + 10;
end;

begin
  Nome := 'global';
  with p do
  begin
    Nome := 'Ana';
    Idade := 30;
  end;
  WriteLn(p.Nome + ' ' + IntToStr(p.Idade) + ' ' + Nome);
  with par, A do
    Nome := 'primeiro';
  with par.B do Idade := 5;
  WriteLn(par.A.Nome + ' ' + IntToStr(par.B.Idade) + ' ' + Nome);
  Envelhece(p);
  WriteLn(p.Idade);
  with Novo('Bia') do WriteLn(Nome + IntToStr(Idade));
  SetLength(lista, 2);
  with lista[1] do
  begin
    Nome := 'antes';
    // The array moves: the element "with" holds is the one before the move, still valid.
    SetLength(lista, 5);
    Nome := 'depois';
  end;
  WriteLn(lista[1].Nome + '|' + IntToStr(Length(lista)));
  try
    raise Exception.Create('falhou');
  except
    on E: Exception do
      with E do WriteLn(Message);
  end;
end.
// expect: Ana 30 global
// expect: primeiro 5 global
// expect: 40
// expect: Bia1
// expect: antes|5
// expect: falhou
