program primes;{$APPTYPE CONSOLE} uses sysutils,mainform in'MainForm.pas'{FormMain};
const limit=50;var n,d,count:integer;isprime:boolean;
procedure Register;begin count:=0;//tyk: nothing to switch here
end;begin register;for n:=2 to limit-1 do begin isprime:=
true;d:=2;while(d*d<=n)and isprime do begin if n mod d=0
then isprime:=not true;d:=d+1;end;if isprime then count:=
count- -1;end;writeln('Primes below ',limit,': ',count);end.
