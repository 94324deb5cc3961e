program SpacingDemo;

type
  TPoint = record
    X   : integer;
    Y : integer;
  end;

var
  Total : integer;
  Ratio : double;
  P : TPoint;
  Q : ^integer;

function Scale(Value  : integer; Factor  : double)   : double;
begin
  Result := Value * Factor;
end;

procedure Report(const Caption  : string; Amount  : integer);
begin
  WriteLn(Caption, Amount);
end;

begin
  Total := -5;
  Total := Total + -3;
  Total := Total - 1;
  Total := (Total * 2) div 3 mod 7;
  Ratio := Scale(Total, 1.5);
  Ratio := Scale(Total,
    2.5) * Ratio;
  P.X := -P.Y;
  New(Q);
  Q^ := P.X;
  Dispose(Q);
  if (Total > 0) and (Total <> 10) then
    Report('total', Total)
  else
    Report('negative', Abs(Total));
  case Total of
    1  : Report('one', 1);
    2..5  : Report('few', Total);
  end;
end.
