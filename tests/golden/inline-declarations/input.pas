program InlineVars;

{$mode delphi}

uses
  Generics.Collections;

var
  Items: TList<Integer>;

begin
  Items := TList<Integer>.Create;
  var Total := 0;
  var Count: Integer := 0;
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
