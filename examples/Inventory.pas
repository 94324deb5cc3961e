unit Inventory;

{ A small stock list: items with quantities, a class that keeps them,
  and the routines a shop window would call. }

{$mode objfpc}{$H+}

interface

uses SysUtils, Classes;

type
TItemKind = (ikFood, ikTool, ikToy);

TItem = record
Name: string;
Kind: TItemKind;
Quantity: Integer;
end;

// Keeps the items in the order they were added.
TStock = class
private
FItems: array of TItem;
function GetCount: Integer;
public
constructor Create;
procedure Add(const AName: string; AKind: TItemKind; AQuantity: Integer);
function Take(const AName: string; AQuantity: Integer): Boolean;
property Count: Integer read GetCount;
end;

function KindName(AKind: TItemKind): string;

implementation

function KindName(AKind: TItemKind): string;
begin
case AKind of
ikFood: Result := 'food';
ikTool: Result := 'tool';
else Result := 'toy';
end;
end;

constructor TStock.Create;
begin
inherited Create;
SetLength(FItems, 0);
end;

function TStock.GetCount: Integer;
begin
Result := Length(FItems);
end;

procedure TStock.Add(const AName: string; AKind: TItemKind; AQuantity: Integer);
var
I: Integer;
begin
for I := 0 to High(FItems) do
if SameText(FItems[I].Name, AName) then begin
Inc(FItems[I].Quantity, AQuantity);
Exit;
end;
SetLength(FItems, Length(FItems) + 1);
with FItems[High(FItems)] do begin
Name := AName; Kind := AKind; Quantity := AQuantity;
end;
end;

function TStock.Take(const AName: string; AQuantity: Integer): Boolean;

// Finds the item's place, or -1.
function Find: Integer;
begin
Result := High(FItems);
while (Result >= 0) and not SameText(FItems[Result].Name, AName) do Dec(Result);
end;

var
Index: Integer;
begin
Result := False;
Index := Find;
if Index < 0 then Exit;
try
if FItems[Index].Quantity < AQuantity then
raise Exception.CreateFmt('only %d of %s left', [FItems[Index].Quantity, AName]);
Dec(FItems[Index].Quantity, AQuantity);
Result := True;
except
on E: Exception do
WriteLn('Take failed: ', E.Message);
end;
end;

end.
