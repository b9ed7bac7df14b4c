%% A small counter process.
-module(counter).
-export([start/0, loop/1]).

start() ->
    spawn(fun() -> loop(0) end).

loop(N) ->
    receive
        {add, K} when is_integer(K) -> loop(N + K);
        {get, Pid} -> Pid ! {count, N}, loop(N);
        stop -> io:format("stopped at ~p % not a comment~n", [N]), $%
    after 1000 -> loop(16#FF)
    end.
