unit Fx;

interface

type
  TCustomIniFile = class(TObject)
  public
    property AddReplacesExisting: Boolean read FAddReplacesExisting write FAddReplacesExisting;
  end;

implementation

end.
