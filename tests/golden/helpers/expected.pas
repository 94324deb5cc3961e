unit Helpers;

{$mode delphi}

interface

type
  TStringsHelper = class helper for TStrings
    function IsEmpty: boolean;
  end;

  TDerivedHelper = class helper(TStringsHelper) for TStringList
  public
    procedure Clear2;
  end;

  TPointHelper = record helper for TPoint
    function Sum: integer;
    property Total: integer read Sum;
  end;

  TIntHelper = type helper for integer
    function Twice: integer;
  end;

implementation

function TStringsHelper.IsEmpty: boolean;
begin
  Result := Count = 0;
end;

procedure TDerivedHelper.Clear2;
begin
  Clear;
end;

function TPointHelper.Sum: integer;
begin
  Result := X + Y;
end;

function TIntHelper.Twice: integer;
begin
  Result := Self * 2;
end;

end.
