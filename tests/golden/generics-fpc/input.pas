unit GenericFpc;

{$mode objfpc}

interface

type
  generic TStack<T> = class
  private
    FItems: array of T;
  public
    procedure Push(const AItem: T);
    function Pop: T;
  end;

  generic TPair<TKey; TValue: TObject> = record
    Key: TKey;
    Value: TValue;
  end;

  TIntStack = specialize TStack<Integer>;

generic function Max<T>(A, B: T): T;

implementation

procedure TStack.Push(const AItem: T);
begin
  SetLength(FItems, Length(FItems) + 1);
  FItems[High(FItems)] := AItem;
end;

function TStack.Pop: T;
begin
  Result := FItems[High(FItems)];
  SetLength(FItems, Length(FItems) - 1);
end;

generic function Max<T>(A, B: T): T;
begin
  if A > B then
    Result := A
  else
    Result := B;
end;

end.
