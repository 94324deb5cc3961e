unit IniOptions;

interface

type
  TIniFileOption = (ifoStripComments, // Strip comments when reading file
    ifoStripInvalid,    // Strip invalid lines when reading file.
    ifoEscapeLineFeeds, // Escape linefeeds when reading file.
    ifoCaseSensitive,   // Use Case sensitive section/key names
    ifoStripQuotes);    // Strip quotes when reading string values.

  TSegment = record
    cmd: uint32_t;     { LC_SEGMENT  }
    cmdsize: uint32_t; { includes sizeof section structs  }
    segname: array[0..15] of Char; { segment name  }
  end;

implementation

function Add(a, b: Integer): Integer;
begin
  Result := a + b;
end;

  { workaround for an old compiler bug }
  {$ifdef VER2_6}
    {$push} {$Q-}
  {$endif VER2_6}
function Sub(a, b: Integer): Integer;
begin
  Result := a - b;
end;

end.
