unit ReportForm;

interface

uses
  Messages, SysUtils, Grids, GridHelpers, Classes,
  Graphics, Types;

type
  TReportForm = class
  public
    procedure Print;
  end;

implementation

uses
  Printers, StrUtils;

procedure TReportForm.Print;
begin
  WriteLn('printing');
end;

end.
