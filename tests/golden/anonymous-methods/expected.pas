unit Anonymous;

{$mode delphi}

interface

uses
  SysUtils;

type
  TIntProc = reference to procedure(X: integer);
  TIntFunc = reference to function(X: integer): integer;

procedure Run;

implementation

procedure ForEach(const Items: array of integer; const Action: TIntProc);
var
  I: integer;
begin
  for I in Items do
    Action(I);
end;

procedure Run;
var
  Twice: TIntFunc;
  Total: integer;
begin
  Total := 0;
  Twice := function(X: integer): integer
    begin
      Result := X * 2;
    end;
  ForEach([1, 2, 3], procedure(X: integer)
    begin
      Inc(Total, Twice(X));
      if Total > 10 then
      begin
        Total := 0;
      end;
    end);
  TThread.Queue(nil, procedure
    begin
      Writeln(Total);
    end);
end;

end.
