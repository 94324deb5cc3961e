program Primes;

{$APPTYPE CONSOLE}

uses
  SysUtils,
  MainForm in 'MainForm.pas' {FormMain};

{ Counts the primes below a limit. }
const
  Limit = 50;

var
  N, D, Count: Integer;
  IsPrime: Boolean;

procedure Register;
begin
  Count := 0; // reset the tally
  //tyk: nothing to switch here
end;

begin
  Register;
  for N := 2 to Limit - 1 do
  begin
    IsPrime := True;
    D := 2;
    while (D * D <= N) and IsPrime do
    begin
      if N mod D = 0 then
        IsPrime := not True;
      D := D + 1;
    end;
    if IsPrime then
      Count := Count - -1;
  end;
  WriteLn('Primes below ', Limit, ': ', Count);
end.
