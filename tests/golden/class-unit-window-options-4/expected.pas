unit Shapes;

interface

uses SysUtils;

type
    TExtent = record
        Width, Height: Double;
    end;

    TShape = class(TObject)
    private
        FName: String;
        FExtent: TExtent;
        function GetArea: Double;
        procedure SetName(const Value: String);
    protected
        procedure Changed; virtual;
    public
        constructor Create(const AName: String);
        destructor Destroy; override;
        property Name: String read FName write SetName;
        property Area: Double read GetArea;
    end;

implementation

constructor TShape.Create(const AName: String);
begin
    inherited Create;
    FName          := AName;
    FExtent.Width  := 1;
    FExtent.Height := 1;
end;

destructor TShape.Destroy;
begin
    inherited;
end;

function TShape.GetArea: Double;
begin
    with FExtent do
        Result := Width * Height;
end;

procedure TShape.SetName(const Value: String);
begin
    if Value <> FName then
    begin
        FName := Value;
        Changed;
    end;
end;

procedure TShape.Changed;
begin
end;

end.
