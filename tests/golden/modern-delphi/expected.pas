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

  TPointHelper = record helper for TPoint
    function Sum: integer;
  end;

  TProc = reference to procedure(X: integer);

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
  var Total := 1_000;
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
