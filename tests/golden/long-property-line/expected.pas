unit Fx;

interface

type
  TCustomIniFile = class(TObject)
  public
    property AddReplacesExisting: boolean read FAddReplacesExisting
      write FAddReplacesExisting;
  end;

implementation

end.
