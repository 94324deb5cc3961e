unit Members;

interface

type
  TShape = class abstract(TObject)
  strict private
    FName: string;
    class var FCount: integer;
    class threadvar FLocal: integer;
  strict protected
    class function NextId: integer; static;
    class procedure Reset; virtual; abstract;
  private
    type
      TKind = (skRound, skSquare);
    const
      MaxSides = 12;
    var
      FKind: TKind;
  public
    class constructor Create;
    class destructor Destroy;
    class operator Equal(const A, B: TShape): boolean;
    class property Count: integer read FCount write FCount;
    property Name: string read FName;
  end;

  TCircle = class sealed(TShape)
  public
    procedure Draw;
  end;

  TVector = record
  private
    FX, FY: double;
  public
    constructor Create(AX, AY: double);
    class operator Add(const A, B: TVector): TVector;
    function Length: double;
    property X: double read FX;
  end;

implementation

class function TShape.NextId: integer;
begin
  Inc(FCount);
  Result := FCount;
end;

class constructor TShape.Create;
begin
  FCount := 0;
end;

class destructor TShape.Destroy;
begin
end;

class operator TShape.Equal(const A, B: TShape): boolean;
begin
  Result := A.FName = B.FName;
end;

procedure TCircle.Draw;
begin
end;

constructor TVector.Create(AX, AY: double);
begin
  FX := AX;
  FY := AY;
end;

class operator TVector.Add(const A, B: TVector): TVector;
begin
  Result := TVector.Create(A.FX + B.FX, A.FY + B.FY);
end;

function TVector.Length: double;
begin
  Result := Sqrt(FX * FX + FY * FY);
end;

end.
