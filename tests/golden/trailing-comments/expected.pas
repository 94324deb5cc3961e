unit Launcher;

interface

type
  TLauncher = class(TObject)
  private
    FSingleInstanceClass: TBaseSingleInstanceClass; // set before FSingleInstance is created
    FSingleInstanceEnabled: boolean; // set before Initialize is called
    FTerminated: boolean;
  end;

implementation

procedure TLauncher.Run;
begin
  if (FSingleInstanceClass <> nil) and FSingleInstanceEnabled and not FTerminated then
    StartInstance(FSingleInstanceClass); // the class decides
  Counter := Counter + 1; { keep count }
end;

end.
