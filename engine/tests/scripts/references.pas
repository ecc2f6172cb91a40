// A var parameter or a "with" that refers into an array stays valid when the code behind it
// gives the array a new size: the element keeps the value it had, and nothing reads freed
// memory.
type
  TItem = record
    Nome: String;
    Qtd: Integer;
  end;
var
  nomes: array of String;
  itens: array of TItem;

procedure Esvazia(var Texto: String; var Qtd: Integer);
begin
  SetLength(nomes, 0);
  SetLength(itens, 0);
  Texto := Texto + ' alterado';
  Qtd := Qtd + 1;
  WriteLn(Texto + ' ' + IntToStr(Qtd));
end;

function Zera: Integer;
begin
  SetLength(nomes, 0);
  Result := 0;
end;

begin
  SetLength(nomes, 2);
  nomes[1] := 'segundo';
  SetLength(itens, 2);
  itens[1].Qtd := 41;
  Esvazia(nomes[1], itens[1].Qtd);
  WriteLn(Length(nomes) + Length(itens));
  SetLength(nomes, 1);
  try
    nomes[Zera] := 'x';
  except
    on E: Exception do WriteLn(E.Message);
  end;
end.
// expect: segundo alterado 42
// expect: 0
// expect: Out of range
