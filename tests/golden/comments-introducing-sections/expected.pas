unit B;

interface

uses
  SysUtils;

// before const
const
  X = 1;
  // inside const
  Y = 2;

// before type
type
  TFoo = class
    // in class
    procedure A;
  public
    procedure B;
    // commented out: procedure C;

  // the private part
  private
    FX: Integer;
  end;

// before routine
procedure Foo;

// after routine decl
function Bar: Integer;

{ before implementation }

implementation

// before impl routine
procedure Foo;
// in proc decl
var
  I: Integer;
  // J: Integer;

// the body
begin
  // in body
  I := 1;
end;

// between routines

function Bar: Integer;
begin
  Result := 0;
end;

// before end

end.
