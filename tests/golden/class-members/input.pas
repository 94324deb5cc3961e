unit Members;

interface

type
  TShape = class abstract(TObject)
  strict private
    FName: string;
    class var FCount: Integer;
    class threadvar FLocal: Integer;
  strict protected
    class function NextId: Integer; static;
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
    class operator Equal(const A, B: TShape): Boolean;
    class property Count: Integer read FCount write FCount;
    property Name: string read FName;
  end;

  TCircle = class sealed(TShape)
  public
    procedure Draw;
  end;

  TVector = record
  private
    FX, FY: Double;
  public
    constructor Create(AX, AY: Double);
    class operator Add(const A, B: TVector): TVector;
    function Length: Double;
    property X: Double read FX;
  end;

implementation

class function TShape.NextId: Integer;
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

class operator TShape.Equal(const A, B: TShape): Boolean;
begin
  Result := A.FName = B.FName;
end;

procedure TCircle.Draw;
begin
end;

constructor TVector.Create(AX, AY: Double);
begin
  FX := AX;
  FY := AY;
end;

class operator TVector.Add(const A, B: TVector): TVector;
begin
  Result := TVector.Create(A.FX + B.FX, A.FY + B.FY);
end;

function TVector.Length: Double;
begin
  Result := Sqrt(FX * FX + FY * FY);
end;

end.
