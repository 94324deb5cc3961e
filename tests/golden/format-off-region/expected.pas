//tyk:format=off
unit   Table;
interface
const
  Grid : array[0..1, 0..1] of Integer = (
    (1,   2),
    (30, 40));
implementation
end.
