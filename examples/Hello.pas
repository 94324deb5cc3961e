program Hello;

{$mode delphi}

uses
  SysUtils;

const
  Greeting = 'Hello, world';
  Count=3;

var
  I:Integer;

procedure Say(const S: string);
begin
  if S<>'' then WriteLn(S) else WriteLn('(nothing)');
end;

begin
  for I:=1 to Count do
  begin
    Say(Greeting + ' #' + IntToStr(I));
  end;
end.
