program Retry;

label
  Again;

var
  Tries, Code: integer;

procedure Attempt(var Result: integer);
begin
  if Tries > 2 then { enough tries }
    Result := 0
  else if Tries = 0 then
  try
    Result := 1;
  finally
    Tries := 1;
  end
  else
  begin
    Result := Tries;
  end;
end;

begin
  Tries := 0;
  Again:
  Inc(Tries);
  try
    Attempt(Code);
    case Code of
      0: WriteLn('ok');
      1, 2:
      begin
        WriteLn('retrying');
        goto Again;
      end;
      else
        WriteLn('unknown');
    end;
  finally
    WriteLn('tries: ', Tries);
  end;
end.
