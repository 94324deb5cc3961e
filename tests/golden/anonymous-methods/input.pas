unit Anonymous;

{$mode delphi}

interface

uses
  SysUtils;

type
  TIntProc = reference to procedure(X: Integer);
  TIntFunc = reference to function(X: Integer): Integer;

procedure Run;

implementation

procedure ForEach(const Items: array of Integer; const Action: TIntProc);
var
  I: Integer;
begin
  for I in Items do
    Action(I);
end;

procedure Run;
var
  Twice: TIntFunc;
  Total: Integer;
begin
  Total := 0;
  Twice := function(X: Integer): Integer
    begin
      Result := X * 2;
    end;
  ForEach([1, 2, 3], procedure(X: Integer)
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
