unit Helpers;

{$mode delphi}

interface

type
  TStringsHelper = class helper for TStrings
    function IsEmpty: Boolean;
  end;

  TDerivedHelper = class helper(TStringsHelper) for TStringList
  public
    procedure Clear2;
  end;

  TPointHelper = record helper for TPoint
    function Sum: Integer;
    property Total: Integer read Sum;
  end;

  TIntHelper = type helper for Integer
    function Twice: Integer;
  end;

implementation

function TStringsHelper.IsEmpty: Boolean;
begin
  Result := Count = 0;
end;

procedure TDerivedHelper.Clear2;
begin
  Clear;
end;

function TPointHelper.Sum: Integer;
begin
  Result := X + Y;
end;

function TIntHelper.Twice: Integer;
begin
  Result := Self * 2;
end;

end.
