function Later(A: Integer): Integer; forward;
begin
end.
// expect error: [Error] (1:10): Unsatisfied forward declaration 'Later'
