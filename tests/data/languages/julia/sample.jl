# A small inventory module, written to exercise the Julia words file.

#= A block comment
   spans lines; a "string" inside it stays a comment. =#

module Inventory

using Printf
import Base: show, length

export Item, Stock, add!, total

const MAX_ITEMS = 10_000
const RATE = 0.075
const BIG = 1.5e10
const HEX = 0xFF_FF
const OCT = 0o755
const BIN = 0b1010
const SMALL = .25
const SINGLE = 2.5f0

abstract type AbstractItem end

"""
    Item(name, price)

A thing in stock. Docstrings are strings.
"""
struct Item <: AbstractItem
    name::String
    price::Float64
end

mutable struct Stock{T<:AbstractItem}
    items::Vector{T}
    counts::Dict{String,Int}
end

Stock{T}() where {T<:AbstractItem} = Stock{T}(T[], Dict{String,Int}())

length(s::Stock) = length(s.items)

function add!(s::Stock{T}, item::T, n::Integer=1) where T
    if n <= 0
        throw(ArgumentError("n must be positive, got $n"))
    elseif n > MAX_ITEMS
        error("too many: $(n) > $MAX_ITEMS")
    else
        push!(s.items, item)
        s.counts[item.name] = get(s.counts, item.name, 0) + n
    end
    return s
end

total(s::Stock) = sum(i.price * s.counts[i.name] for i in s.items; init=0.0)

function show(io::IO, s::Stock)
    @printf(io, "Stock of %d kinds, worth %.2f\n", length(s), total(s))
end

price_with_tax(p::Real) = p * (1 + RATE)

function describe(x)
    kind = x isa Item ? :item : :other
    msg = "kind: $kind, \"quoted\" # not a comment"
    ch = 'x'
    esc = '\n'
    quote_char = '\''
    uni = '\u00e9'
    return (kind, msg, ch, esc, quote_char, uni)
end

macro twice(ex)
    return quote
        $(esc(ex))
        $(esc(ex))
    end
end

end # module

using .Inventory

let s = Inventory.Stock{Inventory.Item}()
    Inventory.add!(s, Inventory.Item("apple", 0.5), 10)
    Inventory.add!(s, Inventory.Item("pear", 0.75))
    println(s)
    for (i, item) in enumerate(s.items)
        i > 1 && break
        println(i, ": ", item.name)
    end
    local x2 = 3
    while x2 > 0
        x2 -= 1
        x2 == 1 && continue
    end
    try
        Inventory.add!(s, Inventory.Item("plum", 1.0), -1)
    catch err
        println("caught ", typeof(err))
    finally
        println("done")
    end
end

raw_path = raw"C:\temp\new"
pattern = r"^\d+(\.\d+)?$"i
version = v"1.10.0"
bytes = b"\x00\x01"
cmd = `ls -l`
text = """
    Triple-quoted text with "quotes" and $(1 + 2) inside.
    """
values = [1, 2, 3] .+ 1
matrix = [1 2; 3 4]'
nums = Float64[x^2 for x in 1:5 if isodd(x)]
ok = true && !false || nothing === missing
@assert length(nums) == 3
@time sort(nums; rev=true)
f(x::T) where {T<:Number} = x + one(T)
g = (a, b) -> a * b
Inf, NaN, pi, ENV["HOME"]
unterminated = "a string that runs to the end of the file
