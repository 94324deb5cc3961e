unit Grading;

interface

function Grade(Score: integer): char;
procedure CountDown(N: integer);

implementation

function Grade(Score: integer): char;
begin
  if Score >= 90 then Result := 'A'
  else if Score >= 75 then begin
    Result := 'B';
  end else if Score >= 50 then Result := 'C'
  else Result := 'F';
end;

procedure CountDown(N: integer);
var
  I: integer;
begin
  for I := N downto 1 do WriteLn(I);
  while N > 0 do begin
    N := N - 1;
  end;
  case N of
    0: WriteLn('done');
    1:
      begin
        WriteLn('one');
      end;
    else WriteLn('other');
  end;
end;

end.
