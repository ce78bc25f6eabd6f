-- As nested.lua with its counters and functions global: the extra column.
n = tonumber(arg[1])
local start = os.clock()
total = 0
local i = 0
while i < n do
    local j = 0
    while j < 10 do
        local k = i + j
        total = total + k
        j = j + 1
    end
    i = i + 1
end
print(os.clock() - start, total)
