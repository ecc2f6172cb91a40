uses SYSTEM, Classes;
begin
end.
// expect error: [Error] (1:14): Unknown unit 'Classes'
