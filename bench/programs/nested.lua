local n = tonumber(arg[1])
local start = os.clock()
local total = 0
for i = 0, n - 1 do
    for j = 0, 9 do
        local k = i + j
        total = total + k
    end
end
print(os.clock() - start, total)
