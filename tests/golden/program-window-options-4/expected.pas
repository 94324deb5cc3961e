program Ledger;

{$APPTYPE CONSOLE}

uses
    SysUtils, Classes,
    LedgerTypes in 'source\LedgerTypes.pas',
    LedgerStorage in 'source\LedgerStorage.pas',
    LedgerReports in 'source\LedgerReports.pas';

const
    MaxEntries      = 100;
    DefaultCurrency = 'EUR';

var
    Entries: array[1..MaxEntries] of Currency;
    Count, I: Integer;
    Sum: Currency;

function Total(Upto: Integer): Currency;
var
    K: Integer;
begin
    Result := 0;
    for K := 1 to Upto do
        Result := Result + Entries[K];
end;

begin
    Count := 0;
    Sum   := 0;
    while Count < 3 do
    begin
        Inc(Count);
        Entries[Count] := Count * 10.5;
    end;
    Sum := Total(Count);
    if Sum > 1000 then
        WriteLn('large: ', CurrToStr(Sum), ' ', DefaultCurrency)
    else
        WriteLn('small: ', CurrToStr(Sum), ' ', DefaultCurrency);
    for I := 1 to Count do
        try
            WriteLn(I, ': ', CurrToStr(Entries[I]));
        except
            WriteLn('bad entry ', I);
        end;
end.
