unit Breaking;

interface

uses Classes, Generics.Collections;

type
  TNotifyProc = procedure(Sender: TObject; const Name: string = ''; Count: Integer = 0; Force: Boolean = False);
  TRegistry = class(TObject)
  public
    class function CreateFromStream(AStream: TStream; const AName: string; AOwner: TComponent): TRegistry;
    function Lookup(const Key: string): TDictionary<string, TList<Integer>>;
  end;

const
  ShortName = 1;
  AVeryMuchLongerConstantName = ShortName + 2 * ShortName + 3 * ShortName + 4 * ShortName + 5;

implementation

procedure Reset(Handle: THandle);
begin
  if Handle <> 0 then
    FreeLibrary(Handle);

  @glutInit := nil;
  @glutInitDisplayMode := nil;
end;

function TRegistry.Lookup(const Key: string): TDictionary<string, TList<Integer>>;
var
  Entries: TDictionary<string, TList<Integer>>;
begin
  if (FItems.Count > 0) and (Key <> '') and not FItems.ContainsKey(LowerCase(Key)) and (FOwner <> nil) then
    raise EListError.CreateFmt('The key %s is not in the registry of %s', [Key, FOwner.Name]);
  Entries := TDictionary<string, TList<Integer>>.Create(FItems.Count * 2 + FSpareCapacity, FComparer);
  Result := caddnode.create_internal(andn, caddnode.create_internal(subn, cordconstnode.create(0, sinttype, false), left), right)
    ;
  Notify(Self, Key
    , Entries.Count
    );
  {$ifdef DEBUG}  Writeln('Lookup of ', Key, ' found ', Entries.Count, ' entries in the registry');{$endif DEBUG}
end;

end.
