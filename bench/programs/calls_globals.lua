-- As calls.lua with its counters and functions global: the extra column.
n = tonumber(arg[1])
local start = os.clock()
function add3(a, b, c)
    return a + b + c
end
s = 0
local i = 0
while i < n do
    s = add3(s, i % 3, 1)
    i = i + 1
end
print(os.clock() - start, s)
