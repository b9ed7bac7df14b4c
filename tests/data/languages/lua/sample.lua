#!/usr/bin/env lua
-- queue.lua - a small priority queue with a command-line demo.
-- Comments hide code: "not a string", 'nor this', if then end 42

--[[
Long comments run to the matching closing brackets.
local ignored = "nothing in here is code" -- not even this
]]

--[==[
Levelled comments may contain ]] without ending: t[a[1]] = x
]==]

local Queue = {}
Queue.__index = Queue

local DEFAULT_CAPACITY = 16
local MAX_PRIORITY = 0xFF
local EPSILON = 1e-9
local RATIO = .75
local HALF = 0x1p-1

-- Keywords inside words stay plain: endless, ifdef, format_end, doors
local endless, ifdef = true, false

local function swap(heap, i, j)
  heap[i], heap[j] = heap[j], heap[i]
end

local function less(a, b)
  if a.priority == b.priority then
    return a.seq < b.seq
  end
  return a.priority > b.priority
end

function Queue.new(capacity)
  local self = setmetatable({}, Queue)
  self.heap = {}
  self.size = 0
  self.seq = 0
  self.capacity = capacity or DEFAULT_CAPACITY
  return self
end

function Queue:push(value, priority)
  priority = tonumber(priority) or 0
  assert(priority >= 0 and priority <= MAX_PRIORITY, "priority out of range: " .. priority)
  if self.size >= self.capacity then
    error(string.format("queue full (%d items)", self.size), 2)
  end
  self.seq = self.seq + 1
  self.size = self.size + 1
  local heap, i = self.heap, self.size
  heap[i] = { value = value, priority = priority, seq = self.seq }
  while i > 1 do
    local parent = i // 2
    if not less(heap[i], heap[parent]) then break end
    swap(heap, i, parent)
    i = parent
  end
  return self
end

function Queue:pop()
  if self.size == 0 then return nil end
  local heap = self.heap
  local top = heap[1]
  heap[1] = heap[self.size]
  heap[self.size] = nil
  self.size = self.size - 1
  local i = 1
  repeat
    local l, r, best = 2 * i, 2 * i + 1, i
    if l <= self.size and less(heap[l], heap[best]) then best = l end
    if r <= self.size and less(heap[r], heap[best]) then best = r end
    if best == i then break end
    swap(heap, i, best)
    i = best
  until false
  return top.value, top.priority
end

function Queue:each()
  local copy = Queue.new(self.capacity)
  for _, item in ipairs(self.heap) do
    copy:push(item.value, item.priority)
  end
  return function()
    return copy:pop()
  end
end

-- Strings with escapes and quotes inside: a -- is no comment in here
local samples = {
  "tab\there, quote \" and backslash \\",
  'it\'s single-quoted, "double" inside -- still text',
  [[long string with "quotes" and 'apostrophes'
spanning two lines -- not a comment]],
  [=[levelled: contains ]] inside]=],
  "\x41\u{48}\65 escapes",
}

local function parse_args(argv)
  local opts = { verbose = false, count = 3 }
  local i = 1
  while i <= #argv do
    local arg = argv[i]
    if arg == "-v" or arg == "--verbose" then
      opts.verbose = true
    elseif arg:match("^%-%-count=(%d+)$") then
      opts.count = tonumber(arg:match("=(%d+)$"))
    elseif arg:sub(1, 1) == "-" then
      io.stderr:write(("unknown option '%s'\n"):format(arg))
      os.exit(1)
    else
      opts.file = arg
    end
    i = i + 1
  end
  return opts
end

local opts = parse_args(arg or {})
local q = Queue.new()
for n = 1, opts.count do
  q:push("job-" .. n, n % 3)
end
for _, s in pairs(samples) do
  q:push(s, 0)
end

goto report
::report::
for value, priority in q:each() do
  if opts.verbose then
    print(("%-40s %3d"):format(value:gsub("\n", " "), priority))
  end
end

local ok, err = pcall(function() return Queue.new(0):push("x") end)
print(ok, err, RATIO * HALF, EPSILON, type(Queue), #samples)
return Queue
