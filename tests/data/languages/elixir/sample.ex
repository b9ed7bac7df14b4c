# A small stack server and a word counter, written to exercise the Elixir words file.
defmodule Sample.Stack do
  @moduledoc """
  A stack kept in a process. Module documentation is a string;
  a # inside it is not a comment.
  """

  use GenServer
  require Logger
  import Enum, only: [map: 2, reduce: 3]
  alias Sample.Stack, as: S

  @max_size 1_000
  @timeout 5_000
  @ratio 0.75
  @big 1.5e10
  @mask 0xFF_FF
  @perms 0o755
  @bits 0b1010

  defstruct items: [], size: 0

  @doc "Starts the stack with a list of items."
  def start_link(items \\ []) when is_list(items) do
    GenServer.start_link(__MODULE__, items, name: __MODULE__)
  end

  def push(value), do: GenServer.cast(__MODULE__, {:push, value})
  def pop, do: GenServer.call(__MODULE__, :pop, @timeout)

  @impl true
  def init(items), do: {:ok, %S{items: items, size: length(items)}}

  @impl true
  def handle_call(:pop, _from, %S{items: [head | tail], size: size} = state) do
    {:reply, {:ok, head}, %{state | items: tail, size: size - 1}}
  end

  def handle_call(:pop, _from, state), do: {:reply, {:error, :empty}, state}

  @impl true
  def handle_cast({:push, value}, %S{size: size} = state) when size < @max_size do
    {:noreply, %{state | items: [value | state.items], size: size + 1}}
  end

  def handle_cast({:push, _value}, state) do
    Logger.warning("stack is full: #{state.size} items")
    {:noreply, state}
  end

  defp empty?(%S{size: 0}), do: true
  defp empty?(_), do: false

  def check(state) do
    if empty?(state) and not is_nil(state) or false do
      :empty
    else
      unless state.size > 10, do: :small, else: :large
    end
  end
end

defmodule Sample.Words do
  @moduledoc false

  def count(text) do
    text
    |> String.split(~r/[^\w']+/u, trim: true)
    |> Enum.map(&String.downcase/1)
    |> Enum.frequencies()
  end

  def describe(word, count) do
    case count do
      0 -> "no #{word}"
      1 -> "one \"#{word}\" # not a comment"
      n when n in 2..9 -> "a few #{word}s"
      _ -> "many #{word}s"
    end
  end

  def chars do
    [?a, ?\n, ?\s, ?", ?#, ?\x41]
  end

  def sigils do
    {~w(alpha beta gamma)a, ~s{a "quoted" string}, ~S|no #{interpolation}|,
     ~D[2024-01-31], ~c"char list", 'single quoted', :"quoted atom", :ok, :<>}
  end

  def safe_div(a, b) do
    try do
      a / b
    rescue
      ArithmeticError -> :infinity
    catch
      :exit, reason -> {:exit, reason}
    after
      Logger.debug("divided")
    end
  end

  def receive_one do
    receive do
      {:msg, body} -> body
    after
      1_000 -> :timeout
    end
  end

  def squares(list), do: for(x <- list, rem(x, 2) == 1, do: x * x)

  def with_example(map) do
    with {:ok, a} <- Map.fetch(map, :a),
         {:ok, b} <- Map.fetch(map, :b) do
      fn x -> x + a + b end
    else
      :error -> raise ArgumentError, message: "missing key"
    end
  end

  defmacro twice(expr) do
    quote do
      unquote(expr)
      unquote(expr)
    end
  end

  def cond_example(x1) do
    cond do
      x1 > 10 -> "big"
      true -> "small"
    end
  end
end

IO.puts(Sample.Words.describe("cat", 3))
unterminated = "a string that runs to the end of the file
