unit Invoices;

interface

type
  TInvoice = record
    Number: Integer;
    Net, Tax: Currency;
  end;

function InvoiceTotal(const Invoice: TInvoice; Discount: Currency;
  IncludeTax: Boolean): Currency;

implementation

uses
  SysUtils;

function InvoiceTotal(const Invoice: TInvoice; Discount: Currency;
  IncludeTax: Boolean): Currency;
var
  Gross, Reduced: Currency;
begin
  // start from the net amount
  Gross := Invoice.Net + Invoice.Tax;
  if not IncludeTax then
    Gross := Invoice.Net;
  Reduced := Gross - Discount;
  if Reduced < 0 then
    raise Exception.CreateFmt('Invoice %d: the discount of %m exceeds the gross amount of %m',
      [Invoice.Number, Discount, Gross]);
  Result := Reduced;
end;

end.
