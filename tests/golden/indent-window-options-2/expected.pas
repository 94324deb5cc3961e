unit Inventory;

interface

uses
  SysUtils, Classes;

type
  TStockLevel = (slEmpty, slLow, slNormal, slFull);

function Classify(Count, Capacity: Integer): TStockLevel;
procedure Restock(var Count: Integer; Capacity: Integer);

implementation

uses Math;

function Classify(Count, Capacity: Integer): TStockLevel;
var
  Ratio: Double;
begin
  if Capacity <= 0 then
    Result := slEmpty
  else
  begin
    Ratio := Count / Capacity;
    if Ratio = 0 then
      Result := slEmpty
    else if Ratio < 0.25 then
      Result := slLow
    else if Ratio < 0.9 then
      Result := slNormal
    else
      Result := slFull;
  end;
end;

procedure Restock(var Count: Integer; Capacity: Integer);
var
  Attempts: Integer;
  Log: TStringList;

  procedure Note(const Msg: String);
  begin
    Log.Add(Msg);
  end;
begin
  Attempts := 0;
  Log      := TStringList.Create;
  try
    try
      repeat
        Inc(Count);
        Inc(Attempts);
      until (Count >= Capacity) or (Attempts > 100);
      case Classify(Count, Capacity) of
        slEmpty, slLow:
          Note('still low');
        slNormal:
          begin
            Note('normal');
            Note('done');
          end;
        else
          Note('full');
      end;
    except
      on E: EOverflow do
        Note(E.Message);
    end;
  finally
    Log.Free;
  end;
end;

end.
