program InlineVars;

{$mode delphi}

uses
  Generics.Collections;

var
  Items: TList<integer>;

begin
  Items := TList<integer>.Create;
  var Total := 0;
  var Count: integer := 0;
  const Limit = 10;
  for var I := 1 to Limit do
    Items.Add(I);
  for var Item in Items do
  begin
    var Doubled := Item * 2;
    Inc(Total, Doubled);
    Inc(Count);
  end;
  Writeln(Total, ' ', Count);
  Items.Free;
end.
