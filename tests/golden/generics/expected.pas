unit Generic;

{$mode delphi}

interface

uses
  Generics.Collections;

type
  TPair<K, V> = record
    Key: K;
    Value: V;
  end;

  TBox<T: class, constructor> = class(TObject)
  private
    // Written apart, "<" may be a comparison: left as it is.
    FItems: TObjectList < T >;
    FMap: TDictionary<string, TList<integer>>;
  public
    function Make: T;
    function Max<U>(const A, B: U): U;
  end;

  TIntBox = TBox<TObject>;

implementation

function TBox<T>.Make: T;
begin
  Result := T.Create;
end;

function TBox<T>.Max<U>(const A, B: U): U;
begin
  if TComparer<U>.Default.Compare(A, B) > 0 then
    Result := A
  else
    Result := B;
  FItems := TObjectList<T>.Create(True);
  if FItems.Count < FMap.Count then
    Exit;
end;

end.
