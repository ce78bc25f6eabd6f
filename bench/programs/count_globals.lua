-- As count.lua with its counters and functions global: the extra column.
n = tonumber(arg[1])
local start = os.clock()
i = 0
s = 0
while i < n do
    i = i + 1
    s = s + i % 7
end
print(os.clock() - start, s)
