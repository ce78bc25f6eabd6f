local n = tonumber(arg[1])
local start = os.clock()
local grid = {}
for cell = 0, 9999 do
    grid[cell] = 0
end
local x, y, total = 0, 0, 0
for step = 0, n - 1 do
    x = (x + 7) % 100
    y = (y + x % 3 + 1) % 100
    local cell = y * 100 + x
    grid[cell] = grid[cell] + 1
    total = total + grid[cell]
end
print(os.clock() - start, total)
