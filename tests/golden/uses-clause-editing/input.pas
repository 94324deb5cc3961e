unit ReportForm;

interface

uses
  Windows, Messages, SysUtils, OldGrids, Classes,
  Graphics, Dialogs;

type
  TReportForm = class
  public
    procedure Print;
  end;

implementation

uses
  Printers, OldGrids, Variants;

procedure TReportForm.Print;
begin
  WriteLn('printing');
end;

end.
