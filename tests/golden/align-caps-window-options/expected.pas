unit Geometry;

interface

const
  Pi2       = 6.2831853;
  MaxPoints = 64;
  Origin    = 0;

type
  TCoord     = Integer;
  TPointList = array[0..MaxPoints - 1] of TCoord;

function Perimeter(Radius: Double): DOUBLE;
procedure Fill(var List: TPointList; Start: TCoord);

implementation

function Perimeter(Radius: Double): DOUBLE;
begin
  Result := Pi2 * Radius;
end;

procedure Fill(var List: TPointList; Start: TCoord);
var
  Index: INTEGER;
  Step: Integer;
  Value: TCoord;
  Done: BOOLEAN;
begin
  Step  := 2;     // spacing between points
  Value := Start; // first value
  Done  := False;
  for Index := 0 to MaxPoints - 1 do
  begin
    List[Index] := Value;
    Value       := Value + Step;
    if Value > 1000 then
      Done := True;
  end;
  if not Done and (Value mod 2 = 0) then
    Value := Origin;
end;

end.
