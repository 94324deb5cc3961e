program Literals;

{$mode delphi}

const
  Million = 1_000_000;
  Mask = %1010_1010;
  Hex = $FF_FF;
  Octal = &777;
  Ratio = 1_000.5e-3;

var
  Text: string;

begin
  Text := '''
    First line
    Second line, with 'quotes' and a { brace
    ''';
  Writeln(Million + Mask + Hex + Octal, Ratio:0:3, Text);
end.
