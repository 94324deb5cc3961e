unit Modern;

{$mode delphi}

interface

uses
  SysUtils, Generics.Collections;

type
  [Weak]
  TWidget<T: class, constructor> = class(TObject)
  strict private
    class var FCount: integer;
    [Weak]
    FItems: TObjectList<T>;
    FMap: TDictionary<string, TList<integer>>;
  strict protected
    class function Make: T; static;
  public
    type
      TKind = (kOne, kTwo);
    const
      Limit = 10;
    constructor Create;
    destructor Destroy; override;
    class operator Add(const A, B: TWidget<T>): TWidget<T>;
    class property Count: integer read FCount;
    [TestCase('A', '1')]
    function Max<U>(const A, B: U): U;
  end;

  TShape = class abstract(TObject)
  strict protected
    class threadvar FLocal: integer;
  public
    type
      TOutline = class sealed
      private
        FWidth: integer;
      end;
    class constructor Create;
    class destructor Destroy;
  end;

  TStringsHelper = class helper for TStrings
    function IsEmpty: boolean;
  end;

  TPointHelper = record helper for TPoint
    function Sum: integer;
  end;

  TIntHelper = type helper for integer
    function Twice: integer;
  end;

  TProc = reference to procedure(X: integer);
  TFunc = reference to function(X: integer): integer;

implementation

constructor TWidget<T>.Create;
begin
  inherited Create;
  FItems := TObjectList<T>.Create(True);
end;

destructor TWidget<T>.Destroy;
begin
  FItems.Free;
  inherited;
end;

class function TWidget<T>.Make: T;
begin
  Result := T.Create;
end;

class operator TWidget<T>.Add(const A, B: TWidget<T>): TWidget<T>;
begin
  Result := A;
end;

function TWidget<T>.Max<U>(const A, B: U): U;
begin
  Result := A;
end;

class constructor TShape.Create;
begin
  FLocal := 0;
end;

class destructor TShape.Destroy;
begin
  FLocal := -1;
end;

function TStringsHelper.IsEmpty: boolean;
begin
  Result := Count = 0;
end;

function TIntHelper.Twice: integer;
begin
  Result := Self * 2;
end;

function TPointHelper.Sum: integer;
var
  P: TProc;
begin
  P := procedure(X: integer)
    begin
      Inc(X);
    end;
  for var I := 0 to 10 do
    P(I);
  for var Item in [1, 2, 3] do
    P(Item);
  var Total := 1_000;
  var Mask: integer := $FF_FF;
  const Limit = 5;
  const Text = '''
    Several lines, with 'quotes'
    and a { brace
    ''';
  case Total of
    1..5: Total := %1010;
    else
      Total := Length(Text);
  end;
  Result := Total;
end;

end.
