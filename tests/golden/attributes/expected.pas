unit Attributed;

{$mode delphi}

interface

type
  TestCaseAttribute = class(TCustomAttribute)
  public
    constructor Create(const AName, AValue: string);
  end;

  [ComponentPlatforms(pidWin32)]
  TSample = class
  private
    [Weak]
    FOwner: TObject;
    FValues: array[0..3] of integer;
  public
    [TestCase('First', '1')]
    [TestCase('Second', '2')]
    procedure Check(const AValue: string);
    [Stored(False)]
    property Owner: TObject read FOwner;
  end;

implementation

constructor TestCaseAttribute.Create(const AName, AValue: string);
begin
end;

procedure TSample.Check(const AValue: string);
begin
  FValues[0] := Length(AValue);
end;

end.
