UNIT Geometry;

INTERFACE

CONST
  Pi2 = 6.2831853;
  MaxPoints = 64;
  Origin = 0;

TYPE
  TCoord = integer;
  TPointList = ARRAY[0..MaxPoints - 1] OF TCoord;

FUNCTION Perimeter(Radius: double): DOUBLE;
PROCEDURE Fill(VAR List: TPointList; Start: TCoord);

IMPLEMENTATION

FUNCTION Perimeter(Radius: double): DOUBLE;
BEGIN
  Result := Pi2 * Radius;
END;

PROCEDURE Fill(VAR List: TPointList; Start: TCoord);
VAR
  Index: INTEGER;
  Step: integer;
  Value: TCoord;
  Done: BOOLEAN;
BEGIN
  Step := 2; // spacing between points
  Value := Start; // first value
  Done := FALSE;
  FOR Index := 0 TO MaxPoints - 1 DO
  BEGIN
    List[Index] := Value;
    Value := Value + Step;
    IF Value > 1000 THEN
      Done := TRUE;
  END;
  IF NOT Done AND (Value MOD 2 = 0) THEN
    Value := Origin;
END;

END.
