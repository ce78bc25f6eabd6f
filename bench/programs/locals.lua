local n = tonumber(arg[1])
local start = os.clock()
local i, s, m = 0, 0, n
while i < m do
    i = i + 1
    s = s + i % 7
end
print(os.clock() - start, s)
