local n = tonumber(arg[1])
local start = os.clock()
local function add3(a, b, c)
    return a + b + c
end
local s, i = 0, 0
while i < n do
    s = add3(s, i % 3, 1)
    i = i + 1
end
print(os.clock() - start, s)
